#pragma once

#include "rules_unit.h"

#include <string>

// The hero panel and its status lines: the name, hit points, mana and milk lines, the army
// slots, the heroes' looks, the spell icons, the short messages to human players, and the
// clicks of "View your hero" and on a hero's picture.
namespace udderfall {

class HeroPanel : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // "View your hero".
  void showHero();
  // A click on hero k's picture: an armed spell is cast on him, the own hero's panel is
  // refreshed, another hero becomes the destination.
  void clickHero(int k);

  // A notice to a human player, shown until the message timer ends it.
  void showMessage(const std::string &text);

  void writeNameLine();
  void writeHitPointsAndMana();
  void writeMilkLine();
  // "End Turn (N/10)" with the moves left.
  void writeEndTurnCaption();
  void showArmy(const std::string &army);
  // The army the panel shows now: the base's while the base panel is open, else the hero's.
  void showPanelArmy();
  void setHeroLook(int seat, int look);
  // Which spell icons show, by level and planetarium; all hidden first when asked.
  void applySpellIconRule(bool hideAllFirst);
  void setSpellIcons(int seat);

  bool isHeroNameShown() const;
  // While the base panel is open, Label1, Label2 and the army slots are the base's: they read
  // "Your base", nothing and the base's army, which the army transfer relies on.
  bool isBasePanelOpen() const;
};

} // namespace udderfall
