// The notes kept beside a saved game: a text file of "key: value" lines, then the game log, one
// event a line with its fields parted by tabs.
#include "save_notes.h"

#include "file_access.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace udderfall {

namespace {

// `readNotes` accepts a notes file only when its very first line equals this text.
constexpr const char *firstLine = "Udderfall saved game notes 1";

// For example, "north.ufs" becomes "north", and so does "north", so both forms give the same notes
// file.
std::string stemOf(const std::string &saveFileName) {
  const std::string extension = ".ufs";
  return saveFileName.ends_with(extension)
             ? saveFileName.substr(0, saveFileName.size() - extension.size())
             : saveFileName;
}

// Tabs and line ends inside a text would break its line: they become blanks.
std::string oneLine(std::string text) {
  for (char &c : text) {
    if (c == '\t' || c == '\n' || c == '\r') {
      c = ' ';
    }
  }
  return text;
}

} // namespace

// With the stem rule above, "north.ufs" maps to "north.ufl" in the save folder.
std::filesystem::path notesPath(const std::filesystem::path &saveFolder,
                                const std::string &saveFileName) {
  return saveFolder / (stemOf(saveFileName) + ".ufl");
}

// The keys are written first and the log last. The reader treats every line after "log:" as an
// event, so nothing may follow the log.
std::string writeSaveNotes(const std::filesystem::path &saveFolder, const std::string &saveFileName,
                           const SaveNotes &notes) {
  std::ostringstream out;
  out << firstLine << "\n";
  out << "game: " << oneLine(notes.game) << "\n";
  out << "round: " << notes.round << "\n";
  out << "map: " << oneLine(notes.map) << "\n";
  for (const std::string &seat : notes.seats) {
    out << "seat: " << oneLine(seat) << "\n";
  }
  out << "started: " << oneLine(notes.started) << "\n";
  out << "saved: " << oneLine(notes.saved) << "\n";
  out << "away:";
  for (const int since : notes.awaySince) {
    out << " " << since;
  }
  out << "\n";
  out << "hand-over screen: " << (notes.handOverScreen ? "on" : "off") << "\n";
  out << "log:\n";
  for (const NotedEvent &event : notes.log) {
    // The text comes last and may hold blanks. The reader reads it as the rest of the line after
    // the tab.
    out << event.round << '\t' << event.kind << '\t' << event.seat << '\t' << event.affected << '\t'
        << oneLine(event.text) << "\n";
  }
  const std::string text = out.str();
  // The result of `writeFileAtomically` is passed straight back as this function's error message.
  return files::writeFileAtomically(notesPath(saveFolder, saveFileName),
                                    records::Bytes(text.begin(), text.end()));
}

namespace {

// The notes beside a saved game; without the game log where `withLog` is false, which is all a
// load list needs and spares reading a long game's log.
std::optional<SaveNotes> readNotes(const std::filesystem::path &saveFolder,
                                   const std::string &saveFileName, bool withLog) {
  std::ifstream in(notesPath(saveFolder, saveFileName));
  std::string line;
  // A missing or unreadable file fails the first `getline` and gives no notes, just like a wrong
  // first line.
  if (!std::getline(in, line) || line != firstLine) {
    return std::nullopt;
  }
  SaveNotes notes;
  // `seat` counts the seat lines in order, and any seat lines beyond the array's size are ignored.
  std::size_t seat = 0;
  bool inLog = false;
  while (std::getline(in, line)) {
    if (inLog) {
      std::istringstream fields(line);
      NotedEvent event;
      char tab = 0;
      // The four numbers must be followed by a tab and the text. A line that does not fit this
      // shape is skipped, not treated as an error.
      if (fields >> event.round >> event.kind >> event.seat >> event.affected && fields.get(tab) &&
          tab == '\t' && std::getline(fields, event.text)) {
        notes.log.push_back(std::move(event));
      }
      continue;
    }
    // A line without ": " yields the whole line as its key and an empty value.
    const std::size_t colon = line.find(": ");
    const std::string key = line.substr(0, colon);
    const std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
    // "log:" has no ": " after it, so it is matched as the whole line.
    if (line == "log:") {
      if (!withLog) {
        break;
      }
      inLog = true;
    } else if (key == "game") {
      notes.game = value;
    } else if (key == "round") {
      // `atoi` turns a round that is not a number into 0.
      notes.round = std::atoi(value.c_str());
    } else if (key == "map") {
      notes.map = value;
    } else if (key == "seat" && seat < notes.seats.size()) {
      notes.seats[seat++] = value;
    } else if (key == "started") {
      notes.started = value;
    } else if (key == "saved") {
      notes.saved = value;
    } else if (key == "hand-over screen") {
      // Any value other than "off", including an empty one, leaves the hand-over screen on.
      notes.handOverScreen = value != "off";
    } else if (key == "away") {
      std::istringstream numbers(value);
      for (int &since : notes.awaySince) {
        numbers >> since;
      }
    }
  }
  return notes;
}

} // namespace

std::optional<SaveNotes> readSaveNotes(const std::filesystem::path &saveFolder,
                                       const std::string &saveFileName) {
  return readNotes(saveFolder, saveFileName, true);
}

std::string describeSave(const SaveNotes &notes) {
  std::string seats;
  for (const std::string &seat : notes.seats) {
    seats += (seats.empty() ? "" : ", ") + seat;
  }
  // the minutes of the time the save was written
  return "Round " + std::to_string(notes.round) + " · " + notes.map + " · " +
         notes.saved.substr(0, 16) + "\n" + seats;
}

// `next_` goes back to the top, so `describeMore` starts again with the first name of the new
// list.
void SaveDescriber::restart(std::filesystem::path saveFolder, std::size_t count) {
  saveFolder_ = std::move(saveFolder);
  next_ = 0;
  count_ = count;
}

bool SaveDescriber::describeMore(const std::vector<std::string> &names,
                                 std::vector<std::string> &notes,
                                 std::chrono::microseconds budget) {
  // a list filled anew since, or shorter than when it began, ends the work
  const std::size_t count = std::min({count_, names.size(), notes.size()});
  if (next_ >= count) {
    return false;
  }
  const auto until = std::chrono::steady_clock::now() + budget;
  // The do-while reads at least one save per call even with a zero budget. The clock is checked
  // only after each read, so one slow file can overrun the budget.
  do {
    const std::optional<SaveNotes> noted = readNotes(saveFolder_, names[next_], false);
    // A save whose notes are missing or unreadable gets an empty description, yet still counts as
    // described.
    notes[next_] = noted ? describeSave(*noted) : std::string();
    ++next_;
  } while (next_ < count && std::chrono::steady_clock::now() < until);
  return true;
}

std::string localTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // `localtime_r` fills the caller's own `tm` instead of a shared static one.
  localtime_r(&now, &local);
  char text[32];
  // The result has 19 letters plus the terminating zero, which fits the 32-byte buffer.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

} // namespace udderfall
