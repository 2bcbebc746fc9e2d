/*
 * Checks a map's codes and returns findings the editor and the check command can show: errors that
 * stop the map compiler, warnings about the computer's play, and notes on each start. `checkMap`
 * builds a `Checker` that collects findings through `run`. The tile, base, compiler and walk-home
 * checks come first. The reach, script and balance checks run only once every seat has a base, and
 * they share the walking distances from each base. `describe` turns a finding into one line of
 * text with a 1-based column and row.
 */
#include "map_checks.h"

#include "files/map_source.h"
#include "map_check.h"
#include "state/codes.h"
#include "tiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>

namespace udderfall::editor {

namespace {

// Marks a cell no walk from the start reaches; any real step count is 0 or more.
constexpr int unreached = -1;

// Steps from a cell to every cell a hero can walk to, stepping to any of the eight neighbours
// that is not refused: unreached for the rest.
std::vector<int> stepsFrom(const MapCodes &codes, Cell start) {
  // A breadth-first walk: cells come off the deque in order of distance, so the first count
  // written for a cell is its fewest steps. A diagonal step counts as one step. The start cell
  // gets 0 even when its own tile is refused.
  std::vector<int> steps(mapRecordCount, unreached);
  std::deque<Cell> frontier = {start};
  steps[static_cast<std::size_t>(cellIndex(start.x, start.y))] = 0;
  while (!frontier.empty()) {
    const Cell cell = frontier.front();
    frontier.pop_front();
    const int here = steps[static_cast<std::size_t>(cellIndex(cell.x, cell.y))];
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Cell next{cell.x + dx, cell.y + dy};
        // Refused cells are never entered, so nothing beyond them is reached through them.
        if (!isOnMap(next.x, next.y) || isRefusedTile(valueAt(codes, next.x, next.y))) {
          continue;
        }
        int &reached = steps[static_cast<std::size_t>(cellIndex(next.x, next.y))];
        // A cell already counted keeps its count. This also skips the cell itself, which the loop
        // visits when dx and dy are both 0.
        if (reached == unreached) {
          reached = here + 1;
          frontier.push_back(next);
        }
      }
    }
  }
  return steps;
}

std::string plural(int count, const std::string &one, const std::string &many) {
  // For example, 1 with "cow" and "cows" gives "1 cow", and 3 gives "3 cows".
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string tileName(int value) {
  // All values from 3 to 14 are named "shore". A value with no tile is named by its number, and
  // the first letter is lowered so the name fits mid-sentence.
  if (value >= 3 && value <= 14) {
    return "shore";
  }
  const TileInfo *tile = findTile(value);
  std::string name = tile ? tile->name : "code " + std::to_string(value);
  name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

class Checker {
public:
  explicit Checker(const MapCodes &codes) : codes_(codes) {}

  // The order matters: checkLikeTheCompiler looks at the findings so far. The last three checks
  // need `starts_` to hold every seat. The stable sort groups findings by severity, which puts
  // errors first in the order of describe's table, and keeps each group in the order found.
  std::vector<Finding> run() {
    checkTiles();
    checkStarts();
    checkLikeTheCompiler();
    checkWalksHome();
    if (starts_.size() == seatCount) {
      checkReach();
      checkComputerScript();
      checkBalance();
    }
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding &a, const Finding &b) { return a.severity < b.severity; });
    return findings_;
  }

private:
  // A finding with no cell holds -1 for both x and y.
  void add(Severity severity, std::string text, std::optional<Cell> cell = {}) {
    findings_.push_back({severity, std::move(text), cell ? cell->x : -1, cell ? cell->y : -1});
  }

  void checkTiles() {
    for (int y = 0; y < mapRows; ++y) {
      for (int x = 0; x < mapColumns; ++x) {
        const std::string &code = codes_[static_cast<std::size_t>(cellIndex(x, y))];
        // A cell fails when its text is not tile code text, is empty, or has a value no tile is
        // known by.
        if (!isTileCodeText(code) || code.empty() || !findTile(codeValue(code))) {
          add(Severity::error, "\"" + code + "\" is no tile of a map", Cell{x, y});
        }
      }
    }
  }

  void checkStarts() {
    for (int seat = 0; seat < seatCount; ++seat) {
      const auto text = baseCodeTexts[static_cast<std::size_t>(seat)];
      std::vector<Cell> found;
      for (int cell = 0; cell < static_cast<int>(mapRecordCount); ++cell) {
        if (codes_[static_cast<std::size_t>(cell)] == text) {
          // Cells are counted row by row, so the index splits into its column and row by remainder
          // and quotient.
          found.push_back({cell % mapColumns, cell / mapColumns});
        }
      }
      if (found.empty()) {
        add(Severity::error, "the map has no base of " + seatName(seat));
      } else {
        // The first base found in row-major order is the seat's start; every later copy is an
        // error at its own cell.
        starts_[seat] = found.front();
      }
      for (std::size_t i = 1; i < found.size(); ++i) {
        add(Severity::error, "a second base of " + seatName(seat), found[i]);
      }
    }
  }

  // The compiler's own reading of the map's source: a map the editor lets pass is a map the
  // compiler builds. Its faults are those above, so it speaks only when they said nothing.
  void checkLikeTheCompiler() {
    if (hasError(findings_)) {
      return;
    }
    // The codes are written as text source and read back by the source parser, so any fault the
    // parser finds appears here.
    const std::string error = parseMapSource(formatMapSource(codes_)).error;
    if (error.empty()) {
      return;
    }
    int line = 0;
    int column = 0;
    std::optional<Cell> cell;
    if (std::sscanf(error.c_str(), "line %d, column %d", &line, &column) == 2 &&
        isOnMap(column - 1, line - 1)) {
      cell = Cell{column - 1, line - 1};
    }
    add(Severity::error, "the map compiler refuses the map: " + error, cell);
  }

  // The compiler refuses a map on which a dead computer hero can be stranded on his straight
  // walk home; each seat is told once, with the first few blocked walks.
  void checkWalksHome() {
    // Every stranded walk is counted per seat first, so each message gives the seat's full count
    // while only the first three walks of a seat are added.
    constexpr int shownPerSeat = 3;
    std::map<int, int> perSeat;
    const auto stranded = sim::strandedWalks(codes_);
    for (const sim::StrandedWalk &walk : stranded) {
      ++perSeat[walk.seat];
    }
    std::map<int, int> shown;
    for (const sim::StrandedWalk &walk : stranded) {
      // The count goes up before the check, so a seat's fourth and later walks are skipped.
      if (shown[walk.seat]++ >= shownPerSeat) {
        continue;
      }
      add(Severity::error,
          seatName(walk.seat) + ": a dead computer hero walking home from column " +
              std::to_string(walk.fromX + 1) + ", row " + std::to_string(walk.fromY + 1) +
              " is stopped here by the " + tileName(walk.blockCode) + " for good (" +
              plural(perSeat[walk.seat], "cell strands", "cells strand") + " him)",
          Cell{walk.blockX, walk.blockY});
    }
  }

  void checkReach() {
    for (const auto &[seat, start] : starts_) {
      // All distances are found before any finding, because each seat is compared with every other
      // base. reachedByAnyone and checkBalance use these distances later.
      steps_[seat] = stepsFrom(codes_, start);
    }
    for (const auto &[seat, start] : starts_) {
      const std::vector<int> &steps = steps_[seat];
      std::vector<std::string> unreachable;
      for (const auto &[other, otherStart] : starts_) {
        if (other != seat &&
            steps[static_cast<std::size_t>(cellIndex(otherStart.x, otherStart.y))] == unreached) {
          unreachable.push_back(seatName(other));
        }
      }
      // When none of the other seatCount - 1 bases can be reached, one "walled in" error replaces
      // the list of names.
      if (unreachable.size() == seatCount - 1) {
        add(Severity::error, seatName(seat) + " is walled in: no other base can be reached", start);
      } else if (!unreachable.empty()) {
        std::string names;
        for (std::size_t i = 0; i < unreachable.size(); ++i) {
          names += (i == 0 ? "" : " and ") + unreachable[i];
        }
        add(Severity::error, seatName(seat) + " cannot reach the base of " + names, start);
      }
      int cows = 0;
      for (std::size_t cell = 0; cell < mapRecordCount; ++cell) {
        // Each cow on a reachable cell adds 1 anywhere on the map, whatever its distance.
        cows += steps[cell] != unreached && isCowTile(codeValue(codes_[cell]));
      }
      if (cows < fewCows) {
        add(Severity::warning,
            seatName(seat) + " can reach only " + plural(cows, "cow", "cows") +
                ": milk comes from cows",
            start);
      }
    }
  }

  // True when any seat's walk reaches the cell.
  bool reachedByAnyone(int cell) const {
    return std::any_of(steps_.begin(), steps_.end(), [cell](const auto &entry) {
      return entry.second[static_cast<std::size_t>(cell)] != unreached;
    });
  }

  // The computer's script: a cow within two cells of its base in its first rounds, roads that
  // a roaming hero crosses rather than bounces between, and no web within reach.
  void checkComputerScript() {
    for (const auto &[seat, start] : starts_) {
      bool cowNear = false;
      // This is a square of up to 5 by 5 cells around the base, cut by the map's edge, measured in
      // cells and not in walking steps. The base cell is part of it.
      for (int y = start.y - 2; y <= start.y + 2; ++y) {
        for (int x = start.x - 2; x <= start.x + 2; ++x) {
          cowNear = cowNear || (isOnMap(x, y) && isCowTile(valueAt(codes_, x, y)));
        }
      }
      if (!cowNear) {
        add(Severity::warning,
            "no cow within two cells of the base of " + seatName(seat) +
                ": the computer looks for one there in its first two rounds",
            start);
      }
    }
    auto isRoad = [](int value) {
      return value == 35 || value == 36 || value == 42 || value == 43;
    };
    for (int y = 0; y < mapRows; ++y) {
      for (int x = 0; x < mapColumns; ++x) {
        const int cell = cellIndex(x, y);
        // Unreachable webs and roads are not reported.
        if (!reachedByAnyone(cell)) {
          continue;
        }
        const int value = valueAt(codes_, x, y);
        if (value == tile::web) {
          add(Severity::warning,
              "a web within reach: a roaming computer hero beside it is held there in every "
              "round",
              Cell{x, y});
        }
        if (!isRoad(value)) {
          continue;
        }
        // Only the two cells diagonally below are looked at, so each corner-to-corner pair is
        // reported once, at its upper cell. Roads that touch side by side are not reported.
        auto roadBelow = [&](int dx) {
          return isOnMap(x + dx, y + 1) && isRoad(valueAt(codes_, x + dx, y + 1));
        };
        if (roadBelow(-1) || roadBelow(1)) {
          add(Severity::warning,
              "road cells touching corner to corner hold a roaming computer hero between them; "
              "keep a road to one row or column",
              Cell{x, y});
        }
      }
    }
  }

  // Each start's cows and monsters within nearSteps, and a warning for a start much poorer in
  // cows than another.
  void checkBalance() {
    std::map<int, int> nearCows;
    for (const auto &[seat, start] : starts_) {
      int cows = 0;
      int monsters = 0;
      int strength = 0;
      for (std::size_t cell = 0; cell < mapRecordCount; ++cell) {
        const int steps = steps_[seat][cell];
        // Only cells reached within nearSteps count; unreached cells are left out.
        if (steps == unreached || steps > nearSteps) {
          continue;
        }
        const int value = codeValue(codes_[cell]);
        cows += isCowTile(value);
        monsters += isMonsterTile(value);
        strength += monsterStrength(value);
      }
      nearCows[seat] = cows;
      add(Severity::note,
          seatName(seat) + " has " + plural(cows, "cow", "cows") + " and " +
              plural(monsters, "monster", "monsters") + " (strength " + std::to_string(strength) +
              " in all) within " + std::to_string(nearSteps) + " steps of the base",
          start);
    }
    // nearCows holds every seat here, so it is never empty. On a tie the lowest seat number counts
    // as the richest.
    const auto richest = std::max_element(nearCows.begin(), nearCows.end(),
                                          [](auto &a, auto &b) { return a.second < b.second; });
    for (const auto &[seat, cows] : nearCows) {
      // A gap of at least 2 cows warns: against a richest of 5, a seat with 3 is warned and one
      // with 4 is not. The richest seat itself is never warned.
      if (richest->second - cows >= 2) {
        add(Severity::warning,
            "an unfair start: " + seatName(seat) + " has " + plural(cows, "cow", "cows") +
                " within " + std::to_string(nearSteps) + " steps, " + seatName(richest->first) +
                " " + std::to_string(richest->second),
            starts_.at(seat));
      }
    }
  }

  // Only a reference to the codes is kept, so a Checker must not outlive them; checkMap uses one
  // only for a single run.
  const MapCodes &codes_;
  std::vector<Finding> findings_;
  // Holds only the seats that have a base, keyed by seat number.
  std::map<int, Cell> starts_;
  std::map<int, std::vector<int>> steps_;
};

} // namespace

std::vector<Finding> checkMap(const MapCodes &codes) {
  return Checker(codes).run();
}

bool hasError(const std::vector<Finding> &findings) {
  return std::any_of(findings.begin(), findings.end(),
                     [](const Finding &f) { return f.severity == Severity::error; });
}

std::string describe(const Finding &finding) {
  // Indexed by the severity's value, so this table follows the order of Severity.
  static constexpr const char *severities[] = {"error", "warning", "note"};
  std::string text = severities[static_cast<int>(finding.severity)] + std::string(": ");
  if (finding.hasCell()) {
    text +=
        "column " + std::to_string(finding.x + 1) + ", row " + std::to_string(finding.y + 1) + ": ";
  }
  return text + finding.text;
}

} // namespace udderfall::editor
