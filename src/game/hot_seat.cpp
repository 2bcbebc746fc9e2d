// A table of players sharing one computer: the hand-over between human seats, the autosave at
// the start of a human seat's turn, the log window, the clock's hold and a close that asks first.
#include "hot_seat.h"

#include "files/file_access.h"
#include "files/game_record.h"
#include "files/save_file.h"
#include "files/save_notes.h"
#include "replay.h"
#include "rules.h"
#include "state/codes.h"
#include "state/names.h"
#include "view/hand_over_layout.h"

#include <algorithm>
#include <filesystem>

namespace udderfall {

namespace {

// a click or key this soon after the hand-over screen appeared belongs to what brought it
constexpr std::int64_t handOverGrace = 500;
// each window keeps the starts of its last three human turns
constexpr int autosaveSlots = 3;

// Counts the seats not played by the computer; the hand-over screen needs at least two of them, or
// there is nobody to hand over to.
int humanSeats(const GameState &state) {
  int humans = 0;
  for (int seat = 0; seat < seatCount; ++seat) {
    humans += isPlayedByComputer(state, seat) ? 0 : 1;
  }
  return humans;
}

} // namespace

HotSeat::HotSeat(Rules &rules)
    : RulesUnit(rules), handOver_(handOverLayout()), logWindow_(logWindowLayout()) {}

HotSeat::~HotSeat() = default;

// latest_ never goes back, even if the front end passes an earlier time. While the screen holds
// the clock (heldFrom_ >= 0) the game's timers get nothing. Otherwise they run on a time line
// shifted back by every hold so far: at latest_ 10000 after 3000 ms held in all, the clock is
// brought to 7000.
void HotSeat::advanceClock(std::int64_t time, const std::function<void(TimerId)> &fire) {
  latest_ = std::max(latest_, time);
  if (watching_) {
    replay_->advanceTo(latest_);
    endWatchingWhenOver();
  }
  if (heldFrom_ < 0) {
    window_.clock.advanceTo(latest_ - heldFor_, fire);
  }
}

// The reverse of advanceClock's shift. A tick due at 7200 on the game's clock with heldFor_ 3000
// is reported as 10200 on the front end's line. Nothing is due while the clock is held.
std::int64_t HotSeat::nextDue() const {
  if (watching_) {
    return replay_->nextDue();
  }
  const std::int64_t due = window_.clock.nextDue();
  return heldFrom_ >= 0 || due < 0 ? -1 : due + heldFor_;
}

// A heading line is added whenever the round differs from the last one headed, so the first line
// of each round brings its heading.
void HotSeat::addLogLine(const std::string &line, int round) {
  auto &lines = logWindow_[logCtl::lines].items;
  if (round != headedRound_) {
    headedRound_ = round;
    lines.push_back("Round " + std::to_string(round));
  }
  lines.push_back(line);
}

// Only seat 0's turns count, so a round spans one turn of every seat.
void HotSeat::countRound(int seat) {
  if (seat == 0) {
    ++round_;
  }
}

// A saveName of "new" marks a game started from a map. Notes found beside a save restore the
// game's identity, round, hand-over switch and log.
void HotSeat::beginGame() {
  const std::string now = localTimeNow();
  const bool loaded = state_.saveName != "new";
  std::optional<SaveNotes> notes;
  if (loaded) {
    notes = readSaveNotes(rules_.folders.save, state_.saveName);
  }
  if (notes) {
    gameId_ = notes->game;
    started_ = notes->started;
    round_ = std::max(1, notes->round);
    mapName_ = notes->map;
    setHandOverScreen(notes->handOverScreen);
    for (const NotedEvent &event : notes->log) {
      // Events whose kind lies outside the known EventKind range are skipped rather than cast.
      if (event.kind >= 0 && event.kind <= static_cast<int>(EventKind::baseLost)) {
        rules_.events.restore(static_cast<EventKind>(event.kind), event.seat, event.affected,
                              event.text, event.round);
      }
    }
    for (int seat = 0; seat < seatCount; ++seat) {
      // Clamped to the restored log's size, so a note pointing past the log's end cannot make the
      // hand-over screen read past it.
      awaySince_[seat] = static_cast<std::size_t>(
          std::clamp<int>(notes->awaySince[seat], 0, static_cast<int>(rules_.events.log().size())));
    }
  }
  if (loaded) {
    // the record goes on from the saved game's, or begins anew from the saved game
    std::optional<RecordFile> record = readRecordFile(rules_.folders.save, state_.saveName);
    if (record) {
      recordAwaySince_ = record->awaySince;
    }
    rules_.events.continueRecord(record ? std::move(record->record) : GameRecord());
  } else {
    rules_.events.noteKeyframe(RecordKind::turn);
  }
  // The id joins the map's stem, one letter per seat ('C' computer, 'H' human) and the start time.
  // With map "plains" and two seats played human then computer, it begins "plains HC ".
  if (!notes) {
    // a new game, or a save without notes: a game of its own from now on
    const std::filesystem::path from = loaded ? state_.saveName : state_.mapPath;
    mapName_ = from.stem().string();
    started_ = now;
    std::string kinds;
    for (int seat = 0; seat < seatCount; ++seat) {
      kinds += isPlayedByComputer(state_, seat) ? 'C' : 'H';
    }
    gameId_ = mapName_ + " " + kinds + " " + started_;
  }
  // this window's own autosaves, which no other window or game writes: named by the map and the
  // second the window opened, and numbered on when another window opened in the same second
  std::string stamp = now;
  // The local time loses its '-' and ':' signs and its spaces become '-', so the stem holds no
  // colon or space.
  std::erase_if(stamp, [](char c) { return c == '-' || c == ':'; });
  std::replace(stamp.begin(), stamp.end(), ' ', '-');
  const std::string base = "autosave-" + mapName_ + "-" + stamp;
  autosaveStem_ = base;
  // Only slot 1 is tested. If another window took this stem, the next tried is base-2, then base-3
  // and so on, until a stem whose slot 1 does not exist.
  for (int other = 2; files::isFile(rules_.folders.save / (autosaveStem_ + "-1.ufs")); ++other) {
    autosaveStem_ = base + "-" + std::to_string(other);
  }
}

// The save, its notes and its record are written in that order. The first error is returned and
// stops the rest, while files already written stay.
std::string HotSeat::saveAs(const std::string &name) {
  if (std::string error = writeSaveFile(state_, rules_.folders.save, name); !error.empty()) {
    return error;
  }
  SaveNotes notes;
  notes.game = gameId_;
  notes.round = round_;
  notes.map = mapName_;
  for (int seat = 0; seat < seatCount; ++seat) {
    notes.seats[seat] =
        state_.heroName[seat] + (isPlayedByComputer(state_, seat) ? " (computer)" : "");
    notes.awaySince[seat] = static_cast<int>(awaySince_[seat]);
  }
  notes.started = started_;
  notes.saved = localTimeNow();
  notes.handOverScreen = isHandOverScreenOn();
  const GameLog &log = rules_.events.log();
  // Each event keeps the round it happened in, so restore can put it back under the same round.
  for (std::size_t i = 0; i < log.size(); ++i) {
    const GameEvent &event = log.events()[i];
    notes.log.push_back(
        {log.roundOf(i), static_cast<int>(event.kind), event.seat, event.affected, event.text});
  }
  if (std::string error = writeSaveNotes(rules_.folders.save, name, notes); !error.empty()) {
    return error;
  }
  return writeRecordFile(rules_.folders.save, name, {rules_.events.record(), recordAwaySince_});
}

// Both marks are taken as the turn ends, so whatever comes after them is what the seat missed.
void HotSeat::endTurnOf(int seat) {
  awaySince_[seat] = rules_.events.log().size();
  recordAwaySince_[seat] = rules_.events.record().entryCount();
}

// the game log's check box holds the switch
bool HotSeat::isHandOverScreenOn() const {
  return logWindow_[logCtl::handOverSwitch].checked;
}

void HotSeat::setHandOverScreen(bool on) {
  logWindow_[logCtl::handOverSwitch].checked = on;
}

void HotSeat::clickLog(int id) {
  if (id == logCtl::handOverSwitch) {
    setHandOverScreen(!isHandOverScreenOn());
  }
}

// The autosave comes first, so it holds the turn's start before the hand-over screen can hold the
// clock.
void HotSeat::beginHumanTurn(int seat) {
  autosave();
  turnShownAt_ = latest_;
  if (isHandOverScreenOn() && humanSeats(state_) >= 2) {
    showHandOver(seat);
  }
}

bool HotSeat::mayEndTurn() const {
  return !isHandOverShown() && latest_ - turnShownAt_ >= turnGrace;
}

void HotSeat::releaseAutosave() {
  autosaveHeld_ = false;
  if (autosaveDue_) {
    autosaveDue_ = false;
    autosave();
  }
}

// autosaved_ is cleared first, so the quit question never claims an earlier turn's save.
void HotSeat::autosave() {
  autosaved_ = false;
  if (!autosaveOn_) {
    return;
  }
  if (autosaveHeld_) {
    autosaveDue_ = true;
    return;
  }
  // the slot not yet written, else the one written longest ago
  std::string name;
  std::filesystem::file_time_type oldest = std::filesystem::file_time_type::max();
  for (int slot = 1; slot <= autosaveSlots; ++slot) {
    const std::string candidate = autosaveStem_ + "-" + std::to_string(slot);
    std::error_code failed;
    const auto written =
        std::filesystem::last_write_time(rules_.folders.save / (candidate + ".ufs"), failed);
    if (failed) {
      name = candidate;
      break;
    }
    if (written < oldest) {
      oldest = written;
      name = candidate;
    }
  }
  const std::string error = saveAs(name);
  autosaved_ = error.empty();
  if (autosaved_) {
    lastAutosave_ = name;
  }
  if (!autosaved_ && !autosaveFailureTold_) {
    // told once; the game goes on without
    autosaveFailureTold_ = true;
    platform_.showMessageBox("The game cannot be saved automatically: " + error);
  }
}

// Only the coming seat's field is shown. Setting heldFrom_ stops the game's clock, and graceFrom_
// starts the grace.
void HotSeat::showHandOver(int seat) {
  namespace ho = handOverCtl;
  for (int other = 0; other < seatCount; ++other) {
    handOver_[ho::field(other)].visible = other == seat;
  }
  handOver_.setPicture(ho::hero, {PictureTable::heroP2, seat});
  handOver_.setCaption(ho::title, shownName(state_.heroName[seat]) + ", your turn");
  std::string away;
  for (const std::string &line : rules_.events.log().doneTo(seat, awaySince_[seat])) {
    away += (away.empty() ? "While you were away:\n" : "\n") + line;
  }
  if (away.empty()) {
    away = "Nobody did anything to you while you were away.";
  }
  handOver_.setCaption(ho::away, away);
  handOver_[ho::watch].visible = hasTurnsToWatch();
  heldFrom_ = latest_;
  graceFrom_ = latest_;
}

// If the screen appeared at 1000, a press at 1300 is refused and moves the grace to 1300. A press
// at 1900 is 600 ms later, at least 500, so it lets the player in.
void HotSeat::dismissHandOver() {
  if (heldFrom_ < 0 || isPlayedByComputer(state_, cur())) {
    return;
  }
  if (latest_ - graceFrom_ < handOverGrace) {
    graceFrom_ = latest_;
    return;
  }
  letIn();
}

// The hold's length joins heldFor_: held from 1000 to 1900 adds 900. turnShownAt_ restarts
// turnGrace for the turn's player.
void HotSeat::letIn() {
  watching_ = false;
  heldFor_ += latest_ - heldFrom_;
  heldFrom_ = -1;
  turnShownAt_ = latest_;
  for (int seat = 0; seat < seatCount; ++seat) {
    handOver_.hide(handOverCtl::field(seat));
  }
}

void HotSeat::clickHandOver(int id) {
  // The watch control counts only while shown; any other click tries to let the player in.
  if (id == handOverCtl::watch && handOver_.isShown(id)) {
    watchTheirTurns();
  } else {
    dismissHandOver();
  }
}

bool HotSeat::hasTurnsToWatch() const {
  // something of another seat since the coming seat's turn ended
  for (int seat = 0; seat < seatCount; ++seat) {
    // Compares each other seat's last record entry with where the coming seat's time away began in
    // the record.
    if (seat != cur() && rules_.events.lastEntryBy(seat) > recordAwaySince_[cur()]) {
      return true;
    }
  }
  return false;
}

void HotSeat::watchTheirTurns() {
  if (!isHandOverShown() || watching_ || isPlayedByComputer(state_, cur()) || !hasTurnsToWatch()) {
    return;
  }
  // The replay is made at the first watch and reused. Its speed is read before begin and set again
  // after, since begin may reset it.
  if (!replay_) {
    replay_ = std::make_unique<Replay>();
  }
  const ReplaySpeed speed = replay_->speed();
  replay_->begin(rules_.events.record(), recordAwaySince_[cur()], window_, false, latest_);
  replay_->setSpeed(speed); // the table keeps the speed it chose last
  watching_ = true;
}

void HotSeat::clickReplay(int id) {
  if (watching_) {
    replay_->clickPanel(id);
    replay_->advanceTo(latest_);
    endWatchingWhenOver();
  }
}

void HotSeat::setReplaySpeed(int speed) {
  // Keys 0, 1 and 2 map to normal, fast and instant; other values do nothing.
  const int ids[] = {replayCtl::normalSpeed, replayCtl::fastSpeed, replayCtl::instant};
  if (speed >= 0 && speed < 3) {
    clickReplay(ids[speed]);
  }
}

void HotSeat::skipReplay() {
  clickReplay(replayCtl::skip);
}

void HotSeat::endWatchingWhenOver() {
  if (watching_ && replay_->isOver()) {
    letIn();
  }
}

// During an ending nothing is asked and the window may close. Otherwise it closes only if the
// player says yes.
bool HotSeat::closeRequested() {
  if (!rules_.ending.isEnding()) {
    std::string question = "Are you sure want to quit?";
    if (autosaved_) {
      question += "\n\nThe game was saved as \"" + lastAutosave_ + "\" at the start of this turn.";
    }
    if (platform_.askYesNo(question)) {
      rules_.ending.endProgram();
    }
  }
  return rules_.ending.isEnding();
}

} // namespace udderfall
