// The hero panel: its status lines, army slots, looks and spell icons, messages, "View your
// hero" and clicks on hero pictures.
#include "hero_panel.h"

#include "rules.h"
#include "spell_book.h"
#include "state/codes.h"
#include "state/names.h"
#include "state/orders.h"

#include <array>
#include <string>

namespace udderfall {

namespace {

// spell(0), spell(1), spell(3), spell(2) appear at levels 2, 3, 4 and 5
constexpr std::array<int, 4> spellIconLevel = {2, 3, 5, 4};

} // namespace

void HeroPanel::setHeroLook(int seat, int look) {
  state_.heroLook[seat] = static_cast<std::int16_t>(look);
  window_.setPicture(ctl::hero(seat), look == lookNormal ? PictureRef{PictureTable::heroP2, seat}
                                                         : PictureRef{PictureTable::heroP, look});
}

bool HeroPanel::isHeroNameShown() const {
  return window_[ctl::Label1].caption == shownName(state_.heroName[cur()]);
}

bool HeroPanel::isBasePanelOpen() const {
  return window_[ctl::baz1].visible;
}

void HeroPanel::writeNameLine() {
  if (!isBasePanelOpen()) {
    window_.setCaption(ctl::Label1, shownName(state_.heroName[cur()]));
  }
}

void HeroPanel::showPanelArmy() {
  showArmy(isBasePanelOpen() ? state_.baseArmy[cur()] : state_.heroArmy[cur()]);
}

void HeroPanel::writeMilkLine() {
  window_.setCaption(ctl::Label3, CaptionText() << "Milk: " << state_.milk[cur()]);
}

void HeroPanel::writeEndTurnCaption() {
  const auto caption = [](int moves) { return CaptionText() << "End Turn (" << moves << "/10)"; };
  // written at every step: the captions of a turn's moves are made once
  static const std::array<std::string, 11> captions = [&caption] {
    std::array<std::string, 11> made;
    for (std::size_t moves = 0; moves < made.size(); ++moves) {
      made[moves] = caption(static_cast<int>(moves)).view();
    }
    return made;
  }();
  const int moves = state_.movesLeft;
  if (moves >= 0 && moves < static_cast<int>(captions.size())) {
    window_.setChangedCaption(ctl::btn3, captions[static_cast<std::size_t>(moves)]);
    return;
  }
  window_.setCaption(ctl::btn3, caption(moves));
}

void HeroPanel::showHero() {
  rules_.economy.hideBasePanel(); // "View your hero" leaves an open base panel
  rules_.view.placeViewOn(state_.heroX[cur()], state_.heroY[cur()], true);
  window_.setCaption(ctl::Label1, shownName(state_.heroName[cur()]));
  rules_.view.refreshView();
}

void HeroPanel::clickHero(int k) {
  if (k < 0 || k >= seatCount) {
    return; // no such hero
  }
  if (!state_.pendingSpell.empty()) {
    rules_.spells.castOnHero(k);
    return;
  }
  if (k == cur()) {
    // the panel is refreshed, the view is not redrawn
    writeNameLine();
    rules_.experience.writeLevelLine(cur());
    writeHitPointsAndMana();
    applySpellIconRule(false);
    showPanelArmy();
    return;
  }
  rules_.movement.setOut(state_.heroX[k], state_.heroY[k]);
}

void HeroPanel::showArmy(const std::string &army) {
  for (int slot = 0; slot < armySlots; ++slot) {
    window_.setPicture(ctl::arm(slot), {PictureTable::armP, slotValue(army, slot)});
  }
}

void HeroPanel::writeHitPointsAndMana() {
  window_.setCaption(ctl::Label4, CaptionText() << "Hp " << state_.hp[cur()] << "/40");
  window_.setCaption(ctl::Label5, CaptionText() << "Mana " << state_.mana[cur()] << "/30");
}

void HeroPanel::applySpellIconRule(bool hideAllFirst) {
  const int seat = cur();
  if (hideAllFirst) {
    for (int icon = 0; icon < 4; ++icon) {
      window_.hide(ctl::spell(icon));
    }
  }
  if (isBuilt(state_, seat, Building::planetarium) && state_.hp[seat] > 0) {
    for (int icon = 0; icon < 4; ++icon) {
      window_[ctl::spell(icon)].visible = state_.level[seat] >= spellIconLevel[icon];
    }
  }
  if (state_.hp[seat] < 1) {
    for (int icon = 0; icon < 4; ++icon) {
      window_.hide(ctl::spell(icon));
    }
  }
}

void HeroPanel::setSpellIcons(int seat) {
  for (int icon = 0; icon < 4; ++icon) {
    const int classIcon = seat * 4 + icon;
    window_.setPicture(ctl::spell(icon), {PictureTable::pal2, spellOfIcon(classIcon).picture});
    // the tooltip names the spell and its price, so a player knows it before casting
    window_[ctl::spell(icon)].tooltip = spellTooltip(classIcon);
  }
}

void HeroPanel::showMessage(const std::string &text) {
  if (isPlayedByComputer(state_, cur())) {
    return;
  }
  window_.setEnabled(ctl::btn3, false);
  rules_.economy.hideBasePanel();
  // a message shown while another one runs goes on the line below it: a level-up never hides
  // the base destroyed that brought it
  const std::string &showing = window_[ctl::msgl].caption;
  const bool running = window_[ctl::msgl].visible && window_.clock.isRunning(TimerId::msgTimer);
  const bool told = running && (showing == text || showing.ends_with("\n" + text));
  window_.setCaption(ctl::msgl, running && !told ? showing + "\n" + text
                                : running        ? showing
                                                 : text);
  window_.show(ctl::msgl);
  // a message shown while another one runs keeps the first deadline
  window_.clock.start(TimerId::msgTimer);
}

} // namespace udderfall
