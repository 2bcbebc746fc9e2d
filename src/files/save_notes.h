#pragma once

#include "state/game_state.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What a saved game's file cannot hold, kept in a text file of its own beside it (the save's
// name with ".ufl" in place of ".ufs"): which game it belongs to, its round, its map, its seats,
// when it began and was saved, and its game log.
namespace udderfall {

// One line of the game log as kept: the round it happened in, the event's kind as a number, whose
// deed it was, the seat it was done to (or -1) and the log's text.
struct NotedEvent {
  int round = 1;
  int kind = 0;
  int seat = 0;
  int affected = -1;
  std::string text;
  bool operator==(const NotedEvent &) const = default;
};

struct SaveNotes {
  std::string game; // the game's identity: its map, its seats' kinds and when it began
  int round = 1;
  std::string map;                            // the map's name, as the new game's list shows it
  std::array<std::string, seatCount> seats{}; // each hero's name and who plays it
  std::string started;                        // when the game began, "YYYY-MM-DD HH:MM"
  std::string saved;                          // when this save was written
  std::vector<NotedEvent> log;
  // where each seat's time away began: the count of the log's events when its last turn ended
  std::array<int, seatCount> awaySince{};
  bool handOverScreen = true; // the table's choice for this game, in the log's window
  bool operator==(const SaveNotes &) const = default;
};

// The notes' file beside the saved game `saveFileName` ("name.ufs" or "name").
std::filesystem::path notesPath(const std::filesystem::path &saveFolder,
                                const std::string &saveFileName);

// Writes the notes beside the saved game. Returns an error message; empty on success.
std::string writeSaveNotes(const std::filesystem::path &saveFolder, const std::string &saveFileName,
                           const SaveNotes &notes);
// The notes beside the saved game, or nothing when there are none or they cannot be read: a save
// written by another program, or before notes were kept.
std::optional<SaveNotes> readSaveNotes(const std::filesystem::path &saveFolder,
                                       const std::string &saveFileName);

// The line a load list shows under a save's name: "Round 5 · Meadow Fords · 2024-12-13 09:10",
// then the seats, a computer's marked.
std::string describeSave(const SaveNotes &notes);

// What a load list shows under each saved game's name, its description (nothing for a save
// without notes), read a few at a time: a folder of thousands
// lists at once, and the lines under the names fill in, from the top, while the player looks.
class SaveDescriber {
public:
  // The time a list's first descriptions take before it shows, and each later few: a part of a
  // frame.
  static constexpr std::chrono::milliseconds budget{4};

  // A list of `count` saves in `saveFolder` was filled anew: none is described yet.
  void restart(std::filesystem::path saveFolder, std::size_t count);
  // Describes the next saves of `names` into `notes` until `budget` has passed, at least one.
  // Returns whether it described any: false once the list is described whole.
  bool describeMore(const std::vector<std::string> &names, std::vector<std::string> &notes,
                    std::chrono::microseconds budget);

private:
  std::filesystem::path saveFolder_;
  std::size_t next_ = 0;
  std::size_t count_ = 0;
};

// The time of day now, as the notes write it: "YYYY-MM-DD HH:MM:SS" in local time.
std::string localTimeNow();

} // namespace udderfall
