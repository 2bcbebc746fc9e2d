/*
 * Holds the game's picture files as fixed tables, one per picture table plus one indexed by
 * NamedPicture, each entry a path below assets/ with a width and height. table maps a table value
 * to a span over its array, pictureFile turns a PictureRef into a bounds-checked pointer into
 * either kind of table, and allPictures lists every reference in table order. A compile-time check
 * keeps the named table's rows at their enumerators' indices, so namedPicture and pictureFile can
 * index it directly.
 */
#include "picture_catalog.h"

#include <array>

namespace udderfall::pictures {
namespace {

// Map tiles are all 33 by 33; unit and spell pictures share that size, and heroes are taller at 33
// by 48.
constexpr PictureFile tile(const char *name) {
  return {name, 33, 33};
}
constexpr PictureFile unit(const char *name) {
  return {name, 33, 33};
}
constexpr PictureFile hero(const char *name) {
  return {name, 33, 48};
}

// Row order is the pal1 index: inserting or moving a row shifts every later tile's index. The
// stated size must match the rows: with fewer, the rest would be zeroed with a null path, and no
// check here catches it.
constexpr std::array<PictureFile, 55> tiles = {
    tile("tiles/grass"),
    tile("tiles/forest"),
    tile("tiles/water"),
    tile("tiles/shore_north"),
    tile("tiles/shore_east"),
    tile("tiles/shore_south"),
    tile("tiles/shore_west"),
    tile("tiles/shore_north_west"),
    tile("tiles/shore_north_east"),
    tile("tiles/shore_south_east"),
    tile("tiles/shore_south_west"),
    tile("tiles/shore_corner_north_west"),
    tile("tiles/shore_corner_north_east"),
    tile("tiles/shore_corner_south_east"),
    tile("tiles/shore_corner_south_west"),
    tile("tiles/mountain"),
    tile("tiles/snowy_mountain"),
    tile("tiles/unexplored"),
    tile("tiles/base_red"),
    tile("tiles/base_blue"),
    tile("tiles/base_green"),
    tile("tiles/base_yellow"),
    tile("tiles/red_dragon"),
    tile("tiles/green_brute"),
    tile("tiles/skeleton"),
    tile("tiles/cow_brown"),
    tile("tiles/cow_red_ring"),
    tile("tiles/cow_blue_ring"),
    tile("tiles/cow_green_ring"),
    tile("tiles/cow_yellow_ring"),
    tile("tiles/ghost"),
    tile("tiles/berry_bush_monster"),
    tile("tiles/rabbit"),
    tile("tiles/ruins"),
    tile("tiles/web"),
    tile("tiles/bridge_north_south"),
    tile("tiles/bridge_west_east"),
    tile("tiles/cow_white_ring"),
    tile("tiles/pig_man"),
    tile("tiles/banner"),
    tile("tiles/broken_bridge"),
    tile("tiles/deep_water"),
    tile("tiles/stones"),
    tile("tiles/stones_alt"),
    tile("tiles/serpent_head"),
    tile("tiles/serpent_coil"),
    tile("tiles/serpent_tail"),
    tile("tiles/goblin"),
    tile("tiles/tower_left"),
    tile("tiles/tower_right"),
    tile("tiles/waterfall_left"),
    tile("tiles/waterfall_right"),
    tile("tiles/spider"),
    tile("tiles/flowers"),
    tile("tiles/toadstool"),
};

// Index 0, the empty slot, is the one unit picture smaller than 33 by 33, at 22 by 23.
constexpr std::array<PictureFile, 14> units = {
    PictureFile{"units/empty_slot", 22, 23},
    unit("units/footman"),
    unit("units/elite_footman"),
    unit("units/arrow_pierced_creature"),
    unit("units/viking"),
    unit("units/archer"),
    unit("units/green_collared_man"),
    unit("units/base_keeper"),
    unit("units/mountain_spirit"),
    unit("units/wolf"),
    unit("units/ghost"),
    unit("units/skeleton"),
    unit("units/zombie"),
    unit("units/golem"),
};

// Laid out two to a line, the spells still count left to right, then down: the 22 by 23 empty
// picture is index 7.
constexpr std::array<PictureFile, 13> spells = {
    unit("spells/burning_torch"),   unit("spells/black_cat"),
    unit("spells/blue_cloud"),      unit("spells/compass_star"),
    unit("spells/green_slime"),     unit("spells/blue_shield"),
    unit("spells/mountain_spirit"), PictureFile{"spells/empty", 22, 23},
    unit("spells/zombie_hand"),     unit("spells/tombstone"),
    unit("spells/ghost"),           unit("spells/skull"),
    unit("spells/zombie"),
};

// PictureTable::heroP2 gives these four; PictureTable::heroP gives the six of the next table.
constexpr std::array<PictureFile, 4> normalHeroes = {
    hero("heroes/reaper"),
    hero("heroes/viking"),
    hero("heroes/shieldmaiden"),
    hero("heroes/swordsman"),
};

constexpr std::array<PictureFile, 6> alteredHeroes = {
    hero("heroes/reaper_frozen"),       hero("heroes/shieldmaiden_immortal"),
    hero("heroes/shieldmaiden_frozen"), hero("heroes/swordsman_frozen"),
    hero("heroes/dead_ghost"),          hero("heroes/demon"),
};

// The four arrows of move, indexed up, left, right, down.
constexpr std::array<PictureFile, 4> arrows = {
    PictureFile{"ui/arrow_up", 41, 41},
    PictureFile{"ui/arrow_left", 41, 41},
    PictureFile{"ui/arrow_right", 41, 41},
    PictureFile{"ui/arrow_down", 41, 41},
};

// upgradebtn(7) has no picture of its own: the base panel puts the class unit on it
constexpr std::array<PictureFile, 7> orderButtons = {
    PictureFile{"base/milk_cans", 41, 41},
    PictureFile{"base/axe_and_sword", 41, 41},
    PictureFile{"base/weapons_and_shield", 41, 41},
    PictureFile{"base/cannon_button", 41, 41},
    PictureFile{"base/globe_and_telescope", 41, 41},
    PictureFile{"base/footman_button", 41, 41},
    PictureFile{"base/elite_footman_button", 41, 41},
};

// Each named picture beside its file, so that the table cannot drift from the names' order.
struct NamedFile {
  NamedPicture name;
  PictureFile file;
};

// Sized by NamedPicture::count, so more rows than names fail to compile; fewer rows would leave
// zeroed ones whose name is 0, which the check below rejects. The doubled braces are the
// std::array and its inner C array.
constexpr std::array<NamedFile, static_cast<std::size_t>(NamedPicture::count)> namedFiles = {{
    {NamedPicture::backgroundGrass, {"ui/background_grass", 33, 33}},
    {NamedPicture::statusPanel, {"ui/status_panel", 512, 200}},
    {NamedPicture::viewBaseButton, {"ui/view_base_button", 41, 41}},
    {NamedPicture::viewHeroButton, {"ui/view_hero_button", 41, 41}},
    {NamedPicture::hall, {"base/hall", 137, 181}},
    {NamedPicture::planetarium, {"base/planetarium", 41, 40}},
    {NamedPicture::milkMill, {"base/milk_mill", 74, 79}},
    {NamedPicture::cannon, {"base/cannon", 32, 31}},
    {NamedPicture::betterBarracks, {"base/better_barracks", 43, 36}},
    {NamedPicture::barracks, {"base/barracks", 31, 46}},
    {NamedPicture::closeMark, {"base/close_mark", 35, 30}},
    {NamedPicture::orderLines, {"base/order_lines", 74, 101}},
    {NamedPicture::inGameMenu, {"ui/in_game_menu", 514, 489}},
    {NamedPicture::endScreen, {"ui/end_screen", 513, 489}},
    {NamedPicture::intro, {"menu/intro", 537, 513}},
    {NamedPicture::titleDrawing, {"menu/title_drawing", 343, 197}},
    {NamedPicture::titleFrame0, {"menu/title_frame_0", 343, 197}},
    {NamedPicture::titleFrame1, {"menu/title_frame_1", 343, 197}},
    {NamedPicture::titleFrame2, {"menu/title_frame_2", 343, 197}},
    {NamedPicture::titleFrame3, {"menu/title_frame_3", 343, 197}},
    {NamedPicture::titleStrip, {"menu/title_strip", 357, 32}},
    {NamedPicture::aboutDrawing, {"menu/about_drawing", 165, 186}},
    {NamedPicture::appIcon, {"menu/app_icon", 64, 64}},
    {NamedPicture::editorIcon, {"menu/editor_icon", 64, 64}},
}};

// True only when every row i names the enumerator whose value is i; evaluated at compile time.
constexpr bool inNamesOrder() {
  for (std::size_t i = 0; i < namedFiles.size(); ++i) {
    if (static_cast<std::size_t>(namedFiles[i].name) != i) {
      return false;
    }
  }
  return true;
}
static_assert(inNamesOrder(), "every named picture's row must stand at its name's index");

// The arrays are constexpr at namespace scope, so the spans stay valid for the whole run.
template <std::size_t N>
std::span<const PictureFile> asSpan(const std::array<PictureFile, N> &table) {
  return {table.data(), table.size()};
}

} // namespace

// none and named have no array of their own here: they, and any value outside the enumerators, get
// an empty span.
std::span<const PictureFile> table(PictureTable which) {
  switch (which) {
  case PictureTable::pal1:
    return asSpan(tiles);
  case PictureTable::armP:
    return asSpan(units);
  case PictureTable::pal2:
    return asSpan(spells);
  case PictureTable::heroP2:
    return asSpan(normalHeroes);
  case PictureTable::heroP:
    return asSpan(alteredHeroes);
  case PictureTable::move:
    return asSpan(arrows);
  case PictureTable::upgradebtn:
    return asSpan(orderButtons);
  case PictureTable::none:
  case PictureTable::named:
    break;
  }
  return {};
}

const PictureFile &namedPicture(NamedPicture which) {
  // at() checks the index: NamedPicture::count or any cast value past it throws std::out_of_range
  // rather than reading beyond the table.
  return namedFiles.at(static_cast<std::size_t>(which)).file;
}

const PictureFile *pictureFile(PictureRef picture) {
  // Named pictures are looked up by index into the named table, checked against
  // NamedPicture::count.
  if (picture.table == PictureTable::named) {
    if (picture.index < 0 || picture.index >= static_cast<int>(NamedPicture::count)) {
      return nullptr;
    }
    return &namedFiles[static_cast<std::size_t>(picture.index)].file;
  }
  // For none the span is empty, so every index fails the check below and the answer is null.
  const auto files = table(picture.table);
  if (picture.index < 0 || picture.index >= static_cast<int>(files.size())) {
    return nullptr;
  }
  return &files[static_cast<std::size_t>(picture.index)];
}

const char *tableName(PictureTable which) {
  switch (which) {
  case PictureTable::none:
    return "none";
  case PictureTable::pal1:
    return "pal1";
  case PictureTable::armP:
    return "armP";
  case PictureTable::pal2:
    return "pal2";
  case PictureTable::heroP2:
    return "heroP2";
  case PictureTable::heroP:
    return "heroP";
  case PictureTable::move:
    return "move";
  case PictureTable::upgradebtn:
    return "upgradebtn";
  case PictureTable::named:
    return "named";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

std::vector<PictureRef> allPictures() {
  std::vector<PictureRef> result;
  // Tables follow the header's order, with every table except none and named. With the present
  // arrays that is 103 references, then 24 named ones, 127 in all.
  for (const PictureTable which :
       {PictureTable::pal1, PictureTable::armP, PictureTable::pal2, PictureTable::heroP2,
        PictureTable::heroP, PictureTable::move, PictureTable::upgradebtn}) {
    for (int index = 0; index < static_cast<int>(table(which).size()); ++index) {
      result.push_back({which, index});
    }
  }
  for (int index = 0; index < static_cast<int>(NamedPicture::count); ++index) {
    result.push_back({PictureTable::named, index});
  }
  return result;
}

} // namespace udderfall::pictures
