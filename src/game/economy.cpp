// The base panel, orders and the moving of units between hero and base, and the income.
#include "economy.h"

#include <algorithm>

#include "rules.h"
#include "state/codes.h"
#include "state/orders.h"

namespace udderfall {

namespace {

// The milk that each owned cow gives at the end of its seat's turn: collectIncome turns 4 cows
// into 20 milk.
constexpr int milkPerCow = 5;
// The order buttons for the two kinds of footman; barracks enable the first and better barracks
// the second.
constexpr int footmanOrder = 5;
constexpr int eliteFootmanOrder = 6;

// The button of the order that builds the given building.
int orderButton(Building building) {
  return ctl::upgradebtn(orderOf(building));
}

} // namespace

// A destroyed base shows nothing at all, not even its empty panel.
void Economy::showBase() {
  const int seat = cur();
  if (rules_.turns.isBaseDestroyed(seat)) {
    return;
  }
  for (const int icon : {1, 0, 2, 3}) {
    window_.hide(ctl::spell(icon));
  }
  rules_.view.placeViewOn(state_.baseX[seat], state_.baseY[seat], false);
  const int order = state_.baseOrder[seat];
  // With no order the progress caption is cleared; a valid order writes it again just below.
  if (order == noOrder) {
    window_.setCaption(ctl::baz10, "");
  }
  window_.setPicture(ctl::upgradebtn(classUnitOrder), {PictureTable::armP, seat + 3});
  window_[ctl::upgradebtn(classUnitOrder)].tooltip = "Train " + state_.heroClassName[seat];
  if (order >= 0 && order < orderCount) {
    const Order details = orderFor(order, seat);
    const std::string name = orderName(order, state_, seat);
    // A building counts down from its build time less the digits already in its counter, so build
    // time 3 with counter 1 shows 2; a training order shows orderMovesLeft, which advanceBaseOrder
    // keeps.
    const int left = details.building
                         ? details.buildTime - digitAt(state_.buildings[seat], details.counterIndex)
                         : state_.orderMovesLeft;
    window_.setCaption(ctl::baz10, (details.building ? "building " : "training ") + name + "... (" +
                                       std::to_string(left) + " movesleft)");
  }
  rules_.view.drawView();
  rules_.view.placeHeroes();
  for (int k = 0; k < seatCount; ++k) {
    if (state_.hp[k] < 1) {
      window_.hide(ctl::hero(k)); // unlike the map view, the base view hides dead heroes
    }
  }
  for (const int id : ctl::basePanelPictures) {
    window_.show(id);
  }
  window_.setCaption(ctl::Label1, "Your base");
  window_.setCaption(ctl::Label2, "");
  window_.show(ctl::baz9);
  window_.show(ctl::baz10);
  for (const int id : {ctl::baz1, ctl::baz4, ctl::baz2, ctl::baz3, ctl::baz6, ctl::baz7, ctl::baz8,
                       ctl::baz5, ctl::baz9, ctl::baz10}) {
    window_.bringToFront(id);
  }
  // Every order button starts out disabled, and refreshBuildingsAndOrderButtons then enables only
  // those that the built buildings allow.
  for (int i = 0; i < orderCount; ++i) {
    window_.show(ctl::upgradebtn(i));
    window_.bringToFront(ctl::upgradebtn(i));
    window_.setEnabled(ctl::upgradebtn(i), false);
  }
  refreshBuildingsAndOrderButtons();
  rules_.panel.showArmy(state_.baseArmy[seat]);
}

// The building pictures show what is built. The order buttons open up by prerequisite, with the
// milk mill's always enabled.
void Economy::refreshBuildingsAndOrderButtons() {
  const int seat = cur();
  auto built = [&](Building building) { return isBuilt(state_, seat, building); };
  window_[ctl::baz4].visible = built(Building::milkMill);
  window_[ctl::baz7].visible = built(Building::barracks);
  window_[ctl::baz6].visible = built(Building::betterBarracks);
  window_[ctl::baz5].visible = built(Building::cannon);
  window_[ctl::baz3].visible = built(Building::planetarium);

  window_.setEnabled(orderButton(Building::milkMill), true);
  if (built(Building::milkMill)) {
    window_.setEnabled(orderButton(Building::barracks), true);
    window_.setEnabled(orderButton(Building::planetarium), true);
  }
  if (built(Building::barracks)) {
    window_.setEnabled(orderButton(Building::betterBarracks), true);
    window_.setEnabled(orderButton(Building::cannon), true);
    window_.setEnabled(ctl::upgradebtn(footmanOrder), true);
  }
  if (built(Building::betterBarracks)) {
    window_.setEnabled(orderButton(Building::barracks), true);
    window_.setEnabled(ctl::upgradebtn(classUnitOrder), true);
    window_.setEnabled(ctl::upgradebtn(eliteFootmanOrder), true);
  }
  // This pass has to run after the enabling above, because better barracks enable the barracks
  // button again; a building that is already built can never be ordered twice.
  for (const Building building : {Building::milkMill, Building::barracks, Building::betterBarracks,
                                  Building::cannon, Building::planetarium}) {
    if (built(building)) {
      window_.setEnabled(orderButton(building), false);
    }
  }
}

void Economy::closeBase() {
  rules_.panel.showHero(); // which hides the panel first
}

void Economy::placeOrder(int i) {
  const int seat = cur();
  // An order needs one of the hero's own moves and a valid button index; anything else is ignored.
  if (rules_.movement.movesOfHisOwn() < 1 || i < 0 || i >= orderCount) {
    return;
  }
  int cost = orderFor(i, seat).cost;
  // The class unit's price comes from its order. Every other price is the two characters that
  // begin the tooltip's last 8, read with codeValue: "Build milk mill (10 milk)" ends in "10
  // milk)", which gives "10". A tooltip shorter than 8 characters costs 0.
  if (i != classUnitOrder) {
    // the price is read from the button's tooltip: "Build milk mill (10 milk)"
    const std::string &tooltip = window_[ctl::upgradebtn(i)].tooltip;
    cost = tooltip.size() >= 8 ? codeValue(tooltip.substr(tooltip.size() - 8, 2)) : 0;
  }
  if (state_.milk[seat] < cost) {
    rules_.panel.showMessage("Need more milk!");
    return;
  }
  // A new order replaces whatever order the base had before.
  state_.baseOrder[seat] = static_cast<std::int16_t>(i);
  const Order details = orderFor(i, seat);
  std::string &progress = state_.buildings[seat];
  // Only a training order restarts its counter at '0'. A building's counter is kept, so the time
  // shown is what its digit still leaves.
  if (!details.building) {
    progress[static_cast<std::size_t>(details.counterIndex)] = '0';
  }
  const int left = details.buildTime - digitAt(progress, details.counterIndex);
  window_.setCaption(ctl::baz10, (details.building ? "building " : "training ") +
                                     orderName(i, state_, seat) + "... (" + std::to_string(left) +
                                     " moves left)");
  refreshBuildingsAndOrderButtons();
  // Placing the order spends one move and the price, and the milk is clamped to 16 bits.
  --state_.movesLeft;
  state_.milk[seat] = saturate16(state_.milk[seat] - cost);
  rules_.panel.writeMilkLine();
}

void Economy::makeARMY() {
  const int seat = cur();
  const int order = state_.baseOrder[seat];
  // Orders 5 and above are the training orders; building orders make no unit.
  if (order < 5 || order >= orderCount) {
    return;
  }
  const int slot = firstEmptySlot(state_.baseArmy[seat]);
  // With every slot full, the trained unit is lost.
  if (slot >= 0) {
    setSlot(state_.baseArmy[seat], slot, twoDigitCode(orderFor(order, seat).unitCode));
  }
}

void Economy::transferUnit(int k) {
  if (k < 0 || k >= armySlots) {
    return; // no such army slot
  }
  const int seat = cur();
  if (state_.heroX[seat] != state_.baseX[seat] || state_.heroY[seat] != state_.baseY[seat]) {
    rules_.panel.showMessage("Hero must be in base!");
    return;
  }
  // The panel's caption tells the direction: "Your base", set by showBase, moves a unit from base
  // to hero, and any other caption moves it from hero to base.
  const bool fromBase = window_[ctl::Label1].caption == "Your base";
  std::string &giver = fromBase ? state_.baseArmy[seat] : state_.heroArmy[seat];
  std::string &taker = fromBase ? state_.heroArmy[seat] : state_.baseArmy[seat];
  const int free = firstEmptySlot(taker);
  if (free >= 0) {
    setSlot(taker, free, std::string(slotCode(giver, k)));
    setSlot(giver, k, twoDigitCode(unit::empty));
  }
  // the slot shows empty even when the receiving army was full
  window_.setPicture(ctl::arm(k), {PictureTable::armP, 0});
}

Economy::Economy(Rules &rules) : RulesUnit(rules) {
  countCows();
}

// The cell's cow owner is looked up before and after the write, and a negative owner means the
// cell is no cow. Writing grass over seat 1's cow lowers cows_[1] by one, and writing seat 2's cow
// over seat 1's moves one cow between them.
void Economy::setWorldCell(int x, int y, std::string_view code) {
  const int ownerBefore = cowOwner(cellValue(state_.worldMap, x, y));
  setCell(state_.worldMap, x, y, code);
  const int ownerAfter = cowOwner(cellValue(state_.worldMap, x, y));
  if (ownerBefore >= 0) {
    --cows_[static_cast<std::size_t>(ownerBefore)];
  }
  if (ownerAfter >= 0) {
    ++cows_[static_cast<std::size_t>(ownerAfter)];
  }
}

void Economy::countCows() {
  for (int seat = 0; seat < seatCount; ++seat) {
    cows_[static_cast<std::size_t>(seat)] = udderfall::cowsOf(state_, seat);
  }
}

void Economy::collectIncome(int seat) {
  // The product is worked out in long and then clamped, so 3 cows add 15 milk.
  state_.milk[seat] = saturate16(state_.milk[seat] + long{milkPerCow} * cowsOf(seat));
  // Mana gains 5 and is held at 30: 25 becomes 30, and any value above 25 goes straight to 30.
  state_.mana[seat] = state_.mana[seat] > 25 ? std::int16_t{30} : saturate16(state_.mana[seat] + 5);
}

int cowsOf(const GameState &state, int seat) {
  // counted in full only when a game opens and at the end: the rules keep the count as cows change
  // hands. A cell is the seat's cow exactly when its two characters are the cow's two digits.
  const std::string cow = twoDigitCode(tile::firstOwnedCow + seat);
  // Each cell is two characters, and only the first mapColumns cells of a row are read. A shorter
  // row is scanned to its length, and a lone trailing character is skipped.
  const std::size_t rowLength = 2 * mapColumns;
  int cows = 0;
  for (const std::string &row : state.worldMap) {
    const std::size_t end = std::min(row.size(), rowLength);
    for (std::size_t at = 0; at + 1 < end; at += 2) {
      cows += row[at] == cow[0] && row[at + 1] == cow[1] ? 1 : 0;
    }
  }
  return cows;
}

void Economy::hideBasePanel() {
  for (const int id : ctl::basePanelPictures) {
    window_.hide(id);
  }
  window_.setCaption(ctl::Label1, "");
  window_.setCaption(ctl::Label2, "");
  window_.hide(ctl::baz9);
  window_.hide(ctl::baz10);
  for (int i = 0; i < 8; ++i) {
    window_.hide(ctl::upgradebtn(i));
  }
  // the army slots belong to the hero again, as the army transfer now takes them to
  rules_.panel.showArmy(state_.heroArmy[cur()]);
}

void Economy::advanceBaseOrder(int seat) {
  const int order = state_.baseOrder[seat];
  if (order < 0 || order >= orderCount) {
    return;
  }
  const Order details = orderFor(order, seat);
  std::string &progress = state_.buildings[seat];
  // The order's progress is one character of the seat's buildings string, at the order's
  // counterIndex.
  auto counter = progress.begin() + details.counterIndex;
  const int advanced = digitAt(progress, details.counterIndex) + 1;
  *counter = std::to_string(advanced).front(); // one character, as the counter holds
  // The digit is read back from the string, so orderMovesLeft matches what was stored: counter '2'
  // with build time 3 gives written 3 and 0 moves left.
  const int written = digitAt(progress, details.counterIndex);
  state_.orderMovesLeft = static_cast<std::int16_t>(details.buildTime - written);
  // A finished training order adds its unit and sets its counter back to '0' for the next one. A
  // finished building keeps its counter at the full time.
  if (written == details.buildTime) {
    if (!details.building) {
      makeARMY();
      *counter = '0';
    }
    state_.baseOrder[seat] = noOrder;
    rules_.events.noteFinished(seat, order);
  }
}

} // namespace udderfall
