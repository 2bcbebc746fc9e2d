// A replay of the game's record on a copy of the game, drawn by the game's own map view.
#include "replay.h"

#include "encounters.h"
#include "files/save_file.h"
#include "game_events.h"
#include "spell_book.h"
#include "state/codes.h"
#include "state/names.h"
#include "state/orders.h"
#include "view/hand_over_layout.h"

#include <algorithm>

namespace udderfall {

namespace {

// the panel tells this many of the latest things that happened
constexpr std::size_t captionLines = 5;

} // namespace

Replay::Replay() : rules_(state_, platform_, Folders{}), panel_(replayPanelLayout()) {}

void Replay::begin(const GameRecord &record, std::size_t from, const GameWindowModel &look,
                   bool fogLifted, std::int64_t now) {
  record_ = record;
  reader_.emplace(record_);
  fogLifted_ = fogLifted;
  captions_.clear();
  // the game as it stood before the first entry shown: its last keyframe, and what followed;
  // the keyframes before it are passed over, as reading them costs next to nothing
  std::size_t lastKeyframe = 0;
  for (RecordReader look(record_); look.position() < from;) {
    const std::optional<RecordEntry> entry = look.next();
    if (!entry) {
      break;
    }
    if (isKeyframe(entry->kind)) {
      lastKeyframe = look.position() - 1;
    }
  }
  while (reader_->position() < from) {
    const std::optional<RecordEntry> entry = reader_->next();
    if (!entry) {
      break;
    }
    if (reader_->position() > lastKeyframe) {
      apply(*entry);
    }
  }
  // the game window as its player saw it, with no panel, message or menu over the map
  rules_.window = look;
  for (const int id : {ctl::msgl, ctl::ingamemnu, ctl::Label6, ctl::end1}) {
    rules_.window.hide(id);
  }
  rules_.economy.hideBasePanel();
  rules_.view.forgetDrawnCells();
  for (int seat = 0; seat < seatCount; ++seat) {
    rules_.panel.setHeroLook(seat, state_.heroLook[seat]);
  }
  draw(state_.curPlayer, true);
  panel_.setCaption(replayCtl::title, "");
  panel_.setCaption(replayCtl::captions, "");
  over_ = false;
  lastShown_ = false;
  due_ = now;
  now_ = now;
  writeSpeedButtons();
  advanceTo(now);
}

void Replay::advanceTo(std::int64_t now) {
  now_ = std::max(now_, now);
  while (!over_ && now >= due_) {
    if (lastShown_) {
      over_ = true;
      break;
    }
    const std::optional<RecordEntry> entry = reader_ ? reader_->next() : std::nullopt;
    if (!entry) {
      // the end stays in sight a while, longest when it came at once
      lastShown_ = true;
      due_ += speed_ == ReplaySpeed::instant ? 4000 : speed_ == ReplaySpeed::fast ? 500 : 1600;
      continue;
    }
    apply(*entry);
    tell(*entry);
    due_ += pauseAfter(*entry);
  }
}

std::int64_t Replay::nextDue() const {
  return over_ ? -1 : due_;
}

namespace {

// How many quarters of the game's pace each speed takes.
std::int64_t quartersOf(ReplaySpeed speed) {
  return speed == ReplaySpeed::normal ? 4 : speed == ReplaySpeed::fast ? 1 : 0;
}

} // namespace

void Replay::setSpeed(ReplaySpeed speed) {
  // what is left of the pause now showing goes at the new pace
  if (!over_ && due_ > now_) {
    due_ = now_ + (due_ - now_) * quartersOf(speed) / std::max<std::int64_t>(1, quartersOf(speed_));
  }
  speed_ = speed;
  writeSpeedButtons();
}

void Replay::clickPanel(int id) {
  switch (id) {
  case replayCtl::normalSpeed:
    setSpeed(ReplaySpeed::normal);
    break;
  case replayCtl::fastSpeed:
    setSpeed(ReplaySpeed::fast);
    break;
  case replayCtl::instant:
    setSpeed(ReplaySpeed::instant); // what is still to come shows at once
    break;
  case replayCtl::skip:
    skip();
    break;
  default:
    break;
  }
}

void Replay::writeSpeedButtons() {
  // the speed in use is the one that cannot be chosen
  panel_.setEnabled(replayCtl::normalSpeed, speed_ != ReplaySpeed::normal);
  panel_.setEnabled(replayCtl::fastSpeed, speed_ != ReplaySpeed::fast);
  panel_.setEnabled(replayCtl::instant, speed_ != ReplaySpeed::instant);
}

std::int64_t Replay::pauseAfter(const RecordEntry &entry) const {
  if (speed_ == ReplaySpeed::instant) {
    return 0;
  }
  // a step at the pace of the hero's own steps, a turn or an event as long as a message shows
  const Clock &clock = rules_.window.clock;
  const std::int64_t pause = entry.kind == RecordKind::step ? clock.interval(TimerId::moveTimer)
                                                            : clock.interval(TimerId::msgTimer);
  return speed_ == ReplaySpeed::fast ? pause / 4 : pause;
}

void Replay::apply(const RecordEntry &entry) {
  const int seat = entry.seat;
  switch (entry.kind) {
  case RecordKind::turn:
  case RecordKind::loaded:
  case RecordKind::ended: {
    SaveDecodeResult decoded = decodeSaveFile(reader_->saved(), state_, "the record");
    if (decoded.error.empty()) {
      state_ = std::move(decoded.state);
      rules_.economy.countCows();
      for (int each = 0; each < seatCount; ++each) {
        rules_.panel.setHeroLook(each, state_.heroLook[each]);
      }
    }
    break;
  }
  case RecordKind::step:
    state_.prevX[seat] = state_.heroX[seat];
    state_.prevY[seat] = state_.heroY[seat];
    state_.heroX[seat] = static_cast<std::int16_t>(entry.x);
    state_.heroY[seat] = static_cast<std::int16_t>(entry.y);
    if (isOnMap(entry.x, entry.y)) {
      rules_.movement.uncoverAround(entry.x, entry.y);
    }
    break;
  case RecordKind::capture:
    if (isOnMap(entry.x, entry.y)) {
      const std::string cow = twoDigitCode(tile::firstOwnedCow + seat);
      rules_.economy.setWorldCell(entry.x, entry.y, cow);
      setCell(state_.shownMap, entry.x, entry.y, cow);
    }
    break;
  case RecordKind::baseLost: {
    const std::string ruins = twoDigitCode(tile::ruins);
    rules_.economy.setWorldCell(state_.baseX[seat], state_.baseY[seat], ruins);
    setCell(state_.shownMap, state_.baseX[seat], state_.baseY[seat], ruins);
    break;
  }
  case RecordKind::death:
    rules_.panel.setHeroLook(seat, lookDead);
    break;
  case RecordKind::revival:
    rules_.panel.setHeroLook(seat, lookNormal);
    break;
  case RecordKind::fight:
  case RecordKind::spell:
  case RecordKind::finished:
  case RecordKind::levelUp:
    break;
  }
  if (fogLifted_) {
    state_.shownMap = state_.worldMap;
  }
}

void Replay::tell(const RecordEntry &entry) {
  const int seat = entry.seat;
  const auto name = [this](int of) {
    return of >= 0 && of < seatCount ? shownName(state_.heroName[of]) : std::string("nobody");
  };
  panel_.setCaption(replayCtl::title,
                    "Round " + std::to_string(entry.round) + ": " + name(seat) +
                        (entry.kind == RecordKind::ended ? ", the end" : "'s turn"));
  std::string line;
  switch (entry.kind) {
  case RecordKind::turn:
    line = name(seat) + "'s turn begins.";
    break;
  case RecordKind::loaded:
    line = "The game was loaded.";
    break;
  case RecordKind::ended:
    line = "The game ended.";
    break;
  case RecordKind::step:
    break; // a walk tells itself on the map
  case RecordKind::fight: {
    const auto kind = static_cast<FightKind>(entry.value);
    const std::string foe = kind == FightKind::monster ? monsterName(entry.other)
                            : kind == FightKind::hero  ? name(entry.other)
                                                       : name(entry.other) + "'s base";
    line = name(seat) + (kind == FightKind::base ? " attacked " : " fought ") + foe + " (" +
           std::to_string(entry.attack) + " against " + std::to_string(entry.defence) + ")" +
           outcome(entry.attack, entry.defence) + ".";
    break;
  }
  case RecordKind::capture:
    line = name(seat) + " captured " +
           (entry.other >= 0 ? name(entry.other) + "'s cow." : std::string("a cow."));
    break;
  case RecordKind::spell: {
    const std::string_view spell = spellOfIcon(entry.value).name;
    line = name(seat) + " cast " + (spell.empty() ? "a spell" : std::string(spell)) +
           (entry.other >= 0 ? " on " + name(entry.other) : std::string()) + ".";
    break;
  }
  case RecordKind::finished:
    line = name(seat) + "'s base " +
           (orderFor(entry.value, seat).building ? "finished the " : "trained a ") +
           orderName(entry.value, state_, seat) + ".";
    break;
  case RecordKind::baseLost:
    line = name(seat) + "'s base was destroyed by " + name(entry.other) + ".";
    break;
  case RecordKind::death:
    line = name(seat) + " died.";
    break;
  case RecordKind::revival:
    line = name(seat) + " came back to life at the base.";
    break;
  case RecordKind::levelUp:
    line = name(seat) + " reached level " + std::to_string(entry.value) + ".";
    break;
  }
  if (!line.empty()) {
    captions_.push_back(line);
    if (captions_.size() > captionLines) {
      captions_.pop_front();
    }
    std::string text;
    for (const std::string &caption : captions_) {
      text += (text.empty() ? "" : "\n") + caption;
    }
    panel_.setCaption(replayCtl::captions, text);
  }
  draw(seat, isKeyframe(entry.kind));
}

void Replay::draw(int seat, bool recentre) {
  if (seat >= 0 && seat < seatCount) {
    // the view stands still while the hero walks inside it, as it does in the game
    const int x = state_.heroX[seat];
    const int y = state_.heroY[seat];
    const bool nearEdge = x < state_.viewX + 2 || x > state_.viewX + viewColumns - 3 ||
                          y < state_.viewY + 1 || y > state_.viewY + viewRows - 2;
    if (recentre || nearEdge) {
      rules_.view.placeViewOn(x, y, true);
    }
    rules_.window.setCaption(ctl::Label1, shownName(state_.heroName[seat]));
  }
  rules_.view.drawView();
  rules_.view.placeHeroes();
  rules_.view.stackHeroes();
}

} // namespace udderfall
