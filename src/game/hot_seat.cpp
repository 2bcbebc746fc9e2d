// A table of players sharing one computer: the hand-over between human seats, the autosave at
// the start of a human seat's turn, the log window, the clock's hold and a close that asks first.
#include "hot_seat.h"

#include "files/save_file.h"
#include "rules.h"
#include "state/codes.h"
#include "view/hand_over_layout.h"

#include <algorithm>

namespace udderfall {

namespace {

// a click or key this soon after the hand-over screen appeared belongs to what brought it
constexpr std::int64_t handOverGrace = 500;
constexpr const char *autosaveName = "autosave";

int humanSeats(const GameState &state) {
  int humans = 0;
  for (int seat = 0; seat < seatCount; ++seat) {
    humans += isComputerSeat(state, seat) ? 0 : 1;
  }
  return humans;
}

} // namespace

HotSeat::HotSeat(Rules &rules)
    : RulesUnit(rules), handOver_(handOverLayout()), logWindow_(logWindowLayout()) {}

void HotSeat::advanceClock(std::int64_t time, const std::function<void(TimerId)> &fire) {
  latest_ = std::max(latest_, time);
  if (heldFrom_ < 0) {
    window_.clock.advanceTo(latest_ - heldFor_, fire);
  }
}

std::int64_t HotSeat::nextDue() const {
  const std::int64_t due = window_.clock.nextDue();
  return heldFrom_ >= 0 || due < 0 ? -1 : due + heldFor_;
}

void HotSeat::addLogLine(const std::string &line) {
  logWindow_[logCtl::lines].items.push_back(line);
}

void HotSeat::endTurnOf(int seat) {
  awaySince_[seat] = rules_.events.log().size();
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

void HotSeat::autosave() {
  autosaved_ = false;
  if (!autosaveOn_) {
    return;
  }
  const std::string error = writeSaveFile(state_, rules_.folders.save, autosaveName);
  autosaved_ = error.empty();
  if (!autosaved_ && !autosaveFailureTold_) {
    // told once; the game goes on without
    autosaveFailureTold_ = true;
    platform_.showMessageBox("The game cannot be saved automatically: " + error);
  }
}

void HotSeat::showHandOver(int seat) {
  namespace ho = handOverCtl;
  for (int other = 0; other < seatCount; ++other) {
    handOver_[ho::field(other)].visible = other == seat;
  }
  handOver_.setPicture(ho::hero, {PictureTable::heroP2, seat});
  handOver_.setCaption(ho::title, state_.heroName[seat] + ", your turn");
  std::string away;
  for (const std::string &line : rules_.events.log().doneTo(seat, awaySince_[seat])) {
    away += (away.empty() ? "While you were away:\n" : "\n") + line;
  }
  if (away.empty()) {
    away = "Nobody did anything to you while you were away.";
  }
  handOver_.setCaption(ho::away, away);
  heldFrom_ = latest_;
  graceFrom_ = latest_;
}

void HotSeat::dismissHandOver() {
  if (heldFrom_ < 0 || isComputerSeat(state_, cur())) {
    return;
  }
  if (latest_ - graceFrom_ < handOverGrace) {
    graceFrom_ = latest_;
    return;
  }
  heldFor_ += latest_ - heldFrom_;
  heldFrom_ = -1;
  turnShownAt_ = latest_;
  for (int seat = 0; seat < seatCount; ++seat) {
    handOver_.hide(handOverCtl::field(seat));
  }
}

bool HotSeat::closeRequested() {
  if (!rules_.ending.isEnding()) {
    std::string question = "Are you sure want to quit?";
    if (autosaved_) {
      question += "\n\nThe game was saved as \"" + std::string(autosaveName) +
                  "\" at the start of this turn.";
    }
    if (platform_.askYesNo(question)) {
      rules_.ending.endProgram();
    }
  }
  return rules_.ending.isEnding();
}

} // namespace udderfall
