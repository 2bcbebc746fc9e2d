// Every window's layout table checks itself: each control id the rules use names the row it
// indexes, every row is named by exactly one id, and no two rows share a name. A row moved in a
// table without its id (the base panel would show the planetarium for the milk mill) fails here.
#include "view/hand_over_layout.h"
#include "view/layout.h"
#include "view/menu_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace udderfall {
namespace {

// One expected pair: a control id and the name of the layout row that it must index.
struct NamedId {
  int id;
  std::string name;
};

// Collects the expected id and name pairs. add and array return the object, so the calls chain.
class Ids {
public:
  Ids &add(int id, const std::string &name) {
    ids_.push_back({id, name});
    return *this;
  }
  // the elements of an array of controls, by the function that gives their ids
  template <typename IdOf> Ids &array(const std::string &name, int size, IdOf idOf) {
    for (int i = 0; i < size; ++i) {
      add(idOf(i), name + "(" + std::to_string(i) + ")");
    }
    return *this;
  }
  const std::vector<NamedId> &list() const { return ids_; }

private:
  std::vector<NamedId> ids_;
};

// Fails if the row count differs from count, if an id falls outside 0 to count - 1, if the row at
// an id has another name, or if two ids name one row. Every id is in range and distinct, so
// named.size() equal to count means every row is named. The ASSERTs end only this helper, not the
// calling test.
void expectIdsName(const std::vector<ControlLayout> &table, int count, const Ids &ids) {
  ASSERT_EQ(static_cast<int>(table.size()), count) << "rows against the ids' count";
  std::set<int> named;
  for (const NamedId &entry : ids.list()) {
    ASSERT_GE(entry.id, 0) << entry.name;
    ASSERT_LT(entry.id, count) << entry.name;
    EXPECT_EQ(table[static_cast<std::size_t>(entry.id)].name, entry.name)
        << "id " << entry.id << " stands for " << entry.name;
    EXPECT_TRUE(named.insert(entry.id).second) << "two ids for row " << entry.id;
  }
  EXPECT_EQ(static_cast<int>(named.size()), count) << "rows that no id names";
  std::set<std::string> names;
  for (const ControlLayout &row : table) {
    // Row names must be unique in themselves: insert returns false in second when a name repeats.
    EXPECT_TRUE(names.insert(row.name).second) << "two rows named " << row.name;
  }
}

TEST(LayoutTables, gameWindowIdsNameTheirRows) {
  Ids ids;
  ids.add(ctl::Image1, "Image1")
      .array("map", ctl::viewCellCount, ctl::map)
      .array("hero", 4, ctl::hero)
      .add(ctl::Label1, "Label1")
      .add(ctl::Label2, "Label2")
      .add(ctl::baz1, "baz1")
      .add(ctl::baz2, "baz2")
      .add(ctl::baz3, "baz3")
      .add(ctl::baz4, "baz4")
      .add(ctl::baz5, "baz5")
      .add(ctl::baz6, "baz6")
      .add(ctl::baz7, "baz7")
      .add(ctl::baz8, "baz8")
      .add(ctl::Label3, "Label3")
      .add(ctl::baz9, "baz9")
      .add(ctl::baz10, "baz10")
      .array("arm", 5, ctl::arm)
      .add(ctl::msgl, "msgl")
      .add(ctl::Label4, "Label4")
      .add(ctl::Label5, "Label5")
      .array("spell", 4, ctl::spell)
      .add(ctl::Label6, "Label6")
      .add(ctl::ingamemnu, "ingamemnu")
      .array("move", 4, ctl::move)
      .add(ctl::btn1, "btn1")
      .add(ctl::btn2, "btn2")
      .add(ctl::btn3, "btn3")
      .array("upgradebtn", 8, ctl::upgradebtn)
      .add(ctl::menu, "menu")
      .array("mn", 6, ctl::mn)
      .add(ctl::Tex1, "Tex1")
      .add(ctl::File1, "File1")
      .add(ctl::end1, "end1")
      .array("end2", 4, ctl::end2)
      .array("endHero", 4, ctl::endHero)
      .add(ctl::end3, "end3")
      .add(ctl::logButton, "logButton")
      .array("endName", 4, ctl::endName)
      .add(ctl::winner, "winner")
      .add(ctl::savedNote, "savedNote")
      .add(ctl::forecast, "forecast");
  // The score grid is named end4 to end7 by row, each row with four seats. For example,
  // ctl::score(1, 2) must index the row named end5(2).
  for (int row = 0; row < 4; ++row) {
    ids.array("end" + std::to_string(4 + row), 4,
              [row](int seat) { return ctl::score(row, seat); });
  }
  expectIdsName(gameWindowLayout(), ctl::count, ids);
  // the base panel's pictures are the panel's own rows
  for (const int id : ctl::basePanelPictures) {
    EXPECT_EQ(gameWindowLayout()[static_cast<std::size_t>(id)].name.substr(0, 3), "baz");
  }
}

// The start menu's ids live in startMenuCtl and are checked against the start menu's own table and
// count.
TEST(LayoutTables, startMenuIdsNameTheirRows) {
  namespace sm = startMenuCtl;
  Ids ids;
  ids.add(sm::Image2, "Image2")
      .add(sm::Image1, "Image1")
      .add(sm::anim, "anim")
      .array("zomb", 4, sm::zomb)
      .add(sm::Image3, "Image3")
      .array("izv2", 4, sm::izv2)
      .add(sm::loadText, "loadText")
      .add(sm::Label1, "Label1")
      .array("btn", 4, sm::btn)
      .array("izv3", 4, sm::izv3)
      .array("izv1", 4, sm::izv1)
      .add(sm::File2, "File2")
      .add(sm::izvO, "izvO")
      .add(sm::izvB, "izvB")
      .add(sm::File1, "File1")
      .add(sm::izvL, "izvL")
      .add(sm::splashbox, "splashbox");
  expectIdsName(startMenuLayout(), sm::count, ids);
}

// The about box, hand-over screen, replay panel and log window each have their own id namespace,
// table and count, and each is checked separately.
TEST(LayoutTables, smallWindowsIdsNameTheirRows) {
  Ids about;
  about.add(aboutCtl::Image1, "Image1")
      .add(aboutCtl::Label1, "Label1")
      .add(aboutCtl::Label2, "Label2")
      .add(aboutCtl::axsHLink1, "axsHLink1")
      .add(aboutCtl::Command1, "Command1");
  expectIdsName(aboutBoxLayout(), aboutCtl::count, about);

  Ids handOver;
  handOver.array("field", 4, handOverCtl::field)
      .add(handOverCtl::card, "card")
      .add(handOverCtl::hero, "hero")
      .add(handOverCtl::title, "title")
      .add(handOverCtl::away, "away")
      .add(handOverCtl::hint, "hint")
      .add(handOverCtl::watch, "watch");
  expectIdsName(handOverLayout(), handOverCtl::count, handOver);

  Ids replay;
  replay.add(replayCtl::panel, "panel")
      .add(replayCtl::title, "title")
      .add(replayCtl::captions, "captions")
      .add(replayCtl::normalSpeed, "normalSpeed")
      .add(replayCtl::fastSpeed, "fastSpeed")
      .add(replayCtl::instant, "instant")
      .add(replayCtl::skip, "skip");
  expectIdsName(replayPanelLayout(), replayCtl::count, replay);

  Ids log;
  log.add(logCtl::lines, "lines").add(logCtl::handOverSwitch, "handOverSwitch");
  expectIdsName(logWindowLayout(), logCtl::count, log);
}

} // namespace
} // namespace udderfall
