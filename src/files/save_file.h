#pragma once

#include "records.h"
#include "state/game_state.h"

#include <filesystem>
#include <string>
#include <vector>

namespace udderfall {

constexpr std::size_t saveRecordCount = 152;
constexpr std::size_t saveFileSize = saveRecordCount * records::recordSize;

// The 152 records of a saved game. Names are stored in Latin-1.
struct SaveEncodeResult {
  records::Bytes bytes;
  std::string error; // a text too long for its record; empty on success
};
SaveEncodeResult encodeSaveFile(const GameState &state);

// Where the bytes of a saved game may have changed: `length` bytes from `offset`.
struct SavedBytesChange {
  std::size_t offset;
  std::size_t length;
};
// Brings `saved` up to the saved game of `state`, written as encodeSaveFile writes it but without
// its checks, and tells where it changed, record by record. Bytes of another size than a saved
// game's are made anew first, all zeros.
void updateSavedBytes(records::Bytes &saved, const GameState &state,
                      std::vector<SavedBytesChange> &changes);

// Decodes a saved game into a copy of `current`: the saved fields come from the file, every other
// field keeps its value. A file that is not sound gives an error message and no state.
struct SaveDecodeResult {
  GameState state;
  std::string error; // empty when the file is sound
};
SaveDecodeResult decodeSaveFile(records::ByteView bytes, const GameState &current,
                                const std::string &fileName);

// A name the player typed must be a plain file name inside the save folder.
[[nodiscard]] std::string checkSaveName(const std::string &name);

// The longest hero name or seat kind a saved game keeps, in letters.
constexpr std::size_t longestSavedName = records::maxTextLength;
// Whether a hero's name or a seat's kind, as typed, fits a saved game.
bool fitsSavedGame(const std::string &name);

// Whether a saved game the player would write under `name` is there already: a name that
// cannot be saved under names no file.
bool savedGameExists(const std::filesystem::path &saveFolder, const std::string &name);

// Writes `name` + ".ufs" in the save folder. Returns an error message; empty on success. The
// game state does not change, and a refused or failed save leaves every file as it was. The
// temporary files of earlier saves that were killed part-way are swept first.
[[nodiscard]] std::string writeSaveFile(const GameState &state,
                                        const std::filesystem::path &saveFolder,
                                        const std::string &name);

// Reads the saved game `fileName` (with its extension) from the save folder into the state, but
// only when the whole file is sound; otherwise the state is untouched and the message returned.
[[nodiscard]] std::string readSaveFile(GameState &state, const std::filesystem::path &saveFolder,
                                       const std::string &fileName);

} // namespace udderfall
