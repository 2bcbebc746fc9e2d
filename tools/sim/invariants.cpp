/*
 * Checks a simulated game for broken rules after each event and returns the first fault as text,
 * or an empty string when there is none. `InvariantChecker::check` goes from the current seat to
 * the world map, the cows each seat is paid for, the shown map, each seat's cells, armies and
 * buildings, and lastly the window model. It keeps a copy of each map's last sound rows, so a row
 * that has not changed is not read again. The save round trip, the record follower, the ending
 * check and `reopenGame` serve the runner at a turn change, at each event and when the window is
 * reopened.
 */
#include "invariants.h"

#include "files/save_file.h"
#include "game/rules.h"
#include "state/codes.h"
#include "state/names.h"

#include <array>

namespace udderfall::sim {

namespace {

std::string seatText(int seat) {
  return "seat " + std::to_string(seat);
}

// Every event checks both maps: a plain pass over the characters, without building codes.
std::string checkRows(const MapRows &rows, MapRows &sound, const char *name,
                      bool unexploredAllowed) {
  for (int y = 0; y < mapRows; ++y) {
    const std::string &row = rows[static_cast<std::size_t>(y)];
    std::string &soundRow = sound[static_cast<std::size_t>(y)];
    // A row equal to the last sound one is skipped. `soundRow` is updated only when the whole row
    // passes, so a faulty row is checked again on every call until it changes.
    if (row == soundRow) {
      continue;
    }
    // The length is checked before the cells are read, so a short row is reported as such rather
    // than read past its end.
    if (row.size() != mapRowLength) {
      return std::string(name) + " row " + std::to_string(y) + " has " +
             std::to_string(row.size()) + " characters";
    }
    for (std::size_t i = 0; i < row.size(); i += 2) {
      // Each cell is two characters. A pair that is not a code gives a negative value and is
      // refused with the rest.
      const int value = codeTextValue(row[i], row[i + 1]);
      // Only the shown map may hold unexplored cells. The world map must show every cell as it is.
      if (value < 0 || value > tile::lastPictured ||
          (value == tile::unexplored && !unexploredAllowed)) {
        // The column is half the character offset: the pair at offset 6 is cell 3 of the row.
        return std::string(name) + " cell (" + std::to_string(i / 2) + ", " + std::to_string(y) +
               ") holds \"" + row.substr(i, 2) + "\"";
      }
    }
    soundRow = row;
  }
  return {};
}

std::string checkArmy(const std::string &army, const std::string &name) {
  // An army of the wrong length is reported whole, before any slot is decoded from it.
  if (army.size() != armyLength) {
    return name + " \"" + army + "\" is not " + std::to_string(armySlots) + " codes";
  }
  for (int slot = 0; slot < armySlots; ++slot) {
    const auto code = slotCode(army, slot);
    const int value = codeTextValue(code[0], code[1]);
    if (value < 0 || value > unit::lastPictured) {
      return name + " \"" + army + "\" holds no unit code in slot " + std::to_string(slot);
    }
  }
  return {};
}

std::string checkSeat(const GameState &state, int seat) {
  // The hero, its destination, its previous cell, its cell at the start of the turn and its base
  // must all lie on the map. The first of them off it is named.
  const std::array<std::pair<const char *, std::pair<int, int>>, 5> cells = {{
      {"hero", {state.heroX[seat], state.heroY[seat]}},
      {"destination", {state.destX[seat], state.destY[seat]}},
      {"previous cell", {state.prevX[seat], state.prevY[seat]}},
      {"turn start", {state.turnStartX[seat], state.turnStartY[seat]}},
      {"base", {state.baseX[seat], state.baseY[seat]}},
  }};
  for (const auto &[what, cell] : cells) {
    if (!isOnMap(cell.first, cell.second)) {
      return seatText(seat) + ": " + what + " (" + std::to_string(cell.first) + ", " +
             std::to_string(cell.second) + ") is off the map";
    }
  }
  if (!holdsBaseOrRuins(state, seat)) {
    return seatText(seat) + ": the base cell holds \"" +
           std::string(cellCode(state.worldMap, state.baseX[seat], state.baseY[seat])) + "\"";
  }
  if (std::string fault = checkArmy(state.heroArmy[seat], "hero army"); !fault.empty()) {
    return seatText(seat) + ": " + fault;
  }
  if (std::string fault = checkArmy(state.baseArmy[seat], "base army"); !fault.empty()) {
    return seatText(seat) + ": " + fault;
  }
  const std::string &buildings = state.buildings[seat];
  // The buildings must be exactly six characters, all of them digits.
  if (buildings.size() != 6 || !isDigits(buildings)) {
    return seatText(seat) + ": buildings \"" + buildings + "\"";
  }
  if (state.heroLook[seat] < 0 || state.heroLook[seat] > lookNormal) {
    return seatText(seat) + ": look " + std::to_string(state.heroLook[seat]);
  }
  return {};
}

std::string checkWindow(const Game &game) {
  const GameState &state = game.state();
  const GameWindowModel &window = game.window();
  const Clock &clock = window.clock;
  for (int seat = 0; seat < seatCount; ++seat) {
    const int look = state.heroLook[seat];
    // The normal look uses the seat's own picture, indexed by seat. Any other look uses the shared
    // table, indexed by the look.
    const PictureRef expected = look == lookNormal ? PictureRef{PictureTable::heroP2, seat}
                                                   : PictureRef{PictureTable::heroP, look};
    if (window[ctl::hero(seat)].picture != expected) {
      return seatText(seat) + ": the hero's picture does not show look " + std::to_string(look);
    }
  }
  if (state.viewX < 0 || state.viewX > maxViewX || state.viewY < 0 || state.viewY > maxViewY) {
    return "the view (" + std::to_string(state.viewX) + ", " + std::to_string(state.viewY) +
           ") leaves the map";
  }
  const bool ended = window[ctl::end1].visible;
  // Behind the end screen, the computer's timer and the move timer must both stand still. The
  // message timer is not checked here.
  if (ended && (clock.isRunning(TimerId::ai) || clock.isRunning(TimerId::moveTimer))) {
    return "a timer moves the game on behind the end screen";
  }
  if (window[ctl::ingamemnu].visible &&
      (clock.isRunning(TimerId::ai) || clock.isRunning(TimerId::moveTimer) ||
       clock.isRunning(TimerId::msgTimer))) {
    return "a timer moves the game on while the menu is open";
  }
  // These two checks together mean that the computer's timer runs exactly in a computer's turn,
  // unless the end screen or the menu is showing.
  if (!isPlayedByComputer(state, state.curPlayer) && clock.isRunning(TimerId::ai)) {
    return "the computer's timer runs in a human's turn";
  }
  if (isPlayedByComputer(state, state.curPlayer) && !ended && !window[ctl::ingamemnu].visible &&
      !clock.isRunning(TimerId::ai)) {
    return "a computer's turn has no timer to move it on";
  }
  if (window[ctl::baz1].visible) {
    for (int seat = 0; seat < seatCount; ++seat) {
      // A visible hero must not sit above the open base panel. A higher `z` draws over it.
      if (window[ctl::hero(seat)].visible && window[ctl::hero(seat)].z > window[ctl::baz1].z) {
        return seatText(seat) + ": the hero covers the open base panel";
      }
    }
  }
  const std::string &label1 = window[ctl::Label1].caption;
  // Label1 may be empty, read "Your base", or show the current seat's hero name.
  if (label1 != shownName(state.heroName[state.curPlayer]) && label1 != "Your base" &&
      !label1.empty()) {
    return "Label1 reads \"" + label1 + "\"";
  }
  return {};
}

} // namespace

std::string InvariantChecker::check(const Game &game) {
  const GameState &state = game.state();
  // The current seat is checked first because `checkWindow` indexes the state with it.
  if (state.curPlayer < 0 || state.curPlayer >= seatCount) {
    return "the current seat is " + std::to_string(state.curPlayer);
  }
  // the cows a seat is paid for are kept as they change hands: where the map changed, they
  // must still be the cows it shows
  const bool worldMapChanged = state.worldMap != soundWorldMap_;
  if (std::string fault = checkRows(state.worldMap, soundWorldMap_, "worldMap", false);
      !fault.empty()) {
    return fault;
  }
  for (int seat = 0; worldMapChanged && seat < seatCount; ++seat) {
    const int kept = game.rules().economy.cowsOf(seat);
    const int shown = cowsOf(state, seat);
    if (kept != shown) {
      return "seat " + std::to_string(seat) + " is paid for " + std::to_string(kept) +
             " cows, the map holds " + std::to_string(shown);
    }
  }
  if (std::string fault = checkRows(state.shownMap, soundShownMap_, "shownMap", true);
      !fault.empty()) {
    return fault;
  }
  for (int seat = 0; seat < seatCount; ++seat) {
    if (std::string fault = checkSeat(state, seat); !fault.empty()) {
      return fault;
    }
  }
  return checkWindow(game);
}

std::string checkSaveRoundTrip(const GameState &state) {
  const auto saved = encodeSaveFile(state);
  if (!saved.error.empty()) {
    return "saving refused: " + saved.error;
  }
  // The saved bytes are loaded into a fresh state, and that state is saved again. The bytes must
  // match exactly, so anything that is lost or reordered on the way shows up.
  const auto loaded = decodeSaveFile(saved.bytes, GameState(), "round trip");
  if (!loaded.error.empty()) {
    return "loading refused what saving wrote: " + loaded.error;
  }
  const auto again = encodeSaveFile(loaded.state);
  if (again.bytes != saved.bytes) {
    return "saving the loaded game gives other bytes";
  }
  return {};
}

std::string RecordFollower::check(const Game &game) {
  const GameRecord &record = game.rules().events.record();
  // A different record object means a different game, as after a reopen, so reading starts over
  // from its beginning. Otherwise the reader continues where the last call stopped.
  if (following_ != &record) {
    following_ = &record;
    reader_.emplace(record);
    last_.reset();
  }
  while (std::optional<RecordEntry> entry = reader_->next()) {
    // `last_` survives between calls, so a call that finds no new entries still checks the entry
    // that came last.
    last_ = entry;
  }
  if (!reader_->atEnd()) {
    return "the record cannot be read back after entry " + std::to_string(reader_->position());
  }
  if (!last_ || !isKeyframe(last_->kind)) {
    return "the record does not end on the saved game at a turn change";
  }
  const auto saved = encodeSaveFile(game.state());
  if (reader_->saved() != saved.bytes) {
    return "the record, read back, is not the saved game at a turn change";
  }
  // The final keyframe must name the game's current round and seat, as well as match its saved
  // bytes.
  if (last_->round != game.hotSeat().round() || last_->seat != game.state().curPlayer) {
    return "the record's keyframe names round " + std::to_string(last_->round) + " seat " +
           std::to_string(last_->seat) + ", the game round " +
           std::to_string(game.hotSeat().round()) + " seat " +
           std::to_string(game.state().curPlayer);
  }
  return {};
}

std::string checkEnding(const Game &game, bool ended, bool answeredYes) {
  // The program may end without an end screen only when a question was answered yes.
  if (ended && !answeredYes && !game.window()[ctl::end1].visible) {
    return "the program ended with no end screen shown and no question answered yes";
  }
  return {};
}

bool reopenGame(std::unique_ptr<Game> &game, GameState &state, Platform &platform,
                const Folders &folders) {
  // The new game is built on the same state. It replaces the running game only if it starts
  // without an error; otherwise it is destroyed and the caller's game is kept.
  auto fresh = std::make_unique<Game>(state, platform, folders);
  if (!fresh->startGame().empty()) {
    return false;
  }
  game = std::move(fresh);
  return true;
}

} // namespace udderfall::sim
