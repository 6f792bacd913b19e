/*
 * Drives the gold-prompt settings screen by clicks and follows each choice between two places: the
 * screen's working rows and the local cache. Opening builds the rows from the cache, ticking or
 * paging touches just the rows and their check boxes, and confirming writes the rows back. A test
 * therefore seeds the cache before open(), presses buttons found by instance name, then reads
 * check-box frames, rows or cached objects. Frame 1 of a check box means not ticked and frame 2
 * means ticked.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "runtime/display/Clip.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/UiFixture.h"
#include "ui/ConsumTipComponent.h"
#include "ui/QXCompomentManager.h"

namespace {

using runtime::amf::Value;
using runtime::display::Clip;
using uitest::find;

class ConsumTip : public uitest::UiFixture {
 protected:
  ConsumTip() {
    // The archive name in this row must match the one given to writeSkin below, or the screen has
    // no skin to build from.
    setPreloadRows("goldWithTipPanel\tgoldWithTipPanel.zip\t1\t2\n");
    writeSkin("goldWithTipPanel.zip", testsupport::sourceFile("content/bundles/goldWithTipPanel.json"));
  }
  // Returns after settle(), so callers can use mainClip() and list() at once.
  std::shared_ptr<ConsumTipComponent> open() {
    auto screen = QXCompomentManager::open<ConsumTipComponent>(ComponentType::COMPONENT_GOLD_WITH_TIP);
    settle();
    return screen;
  }
  // The position counts from 0 within the page on show, not over all rows. A page holds eight
  // rows, so position 1 on page index 1 is row 8 + 1 = 9.
  static int checkFrame(ConsumTipComponent& screen, int position) {
    auto* item = find(*screen.mainClip(), "mc_list_item_" + std::to_string(position));
    return dynamic_cast<Clip&>(*item->asGroup()->childByName("mc_check")).currentFrame();
  }
  static Value stored(std::string_view kind) { return QXSession::localCache()->getData(kind); }
  // Seeds the cache as if the player had answered the dialog before. The label "x" is a marker: if
  // it is still there after a confirm, the stored object was updated and not replaced.
  static void storeNotAsk(std::string_view kind, bool notAsk) {
    QXSession::localCache()->setData(kind, Value::object({{"name", std::string(kind)}, {"isNotPrompt", notAsk}, {"labelField", std::string("x")}}));
  }
};

TEST_F(ConsumTip, ListsFortyKindsInRowOrderWithTheirStoredChoice) {
  storeNotAsk(GoldConsumptionType::FIGHT_COOLTIME, true);  // left ticked in its dialog
  auto screen = open();
  ASSERT_TRUE(screen->list());
  const auto& rows = *screen->workingList();
  // An assertion that ends the test, since front(), back() and the fixed indexes below need the
  // full list.
  ASSERT_EQ(rows.size(), 40u);
  EXPECT_EQ(rows.front()["name"].toText(), GoldConsumptionType::IMPOSE_COOLTIME);
  EXPECT_EQ(rows.back()["name"].toText(), GoldConsumptionType::ACCEPT_SOCIATY);
  EXPECT_EQ(rows[34]["name"].toText(), GoldConsumptionType::ADD_RANDOM_COUNT);
  // These five kinds must not be offered on the screen at all.
  for (const auto kind : {GoldConsumptionType::ORCHARD_GAIN_COOLTIME, GoldConsumptionType::OPEN_RACK,
                          GoldConsumptionType::ENCOURAGE_WARRIOR, GoldConsumptionType::FIGHT_BOSS_CLEAR_CD,
                          GoldConsumptionType::WARRIOR_CULTIVATE})
    for (const auto& row : rows) EXPECT_NE(row["name"].toText(), kind);
  EXPECT_EQ(rows[3]["labelField"].toText(), "energyCostInfo");  // the kind's message (no table here)
  EXPECT_EQ(checkFrame(*screen, 0), 1);
  EXPECT_EQ(checkFrame(*screen, 2), 2);  // the fight cool-down, third row
}

// One kind is seeded and nothing is ticked, yet afterwards the cache must hold an object for each
// of the kinds, not just for a changed one.
TEST_F(ConsumTip, ConfirmStoresEveryKindAndCloses) {
  storeNotAsk(GoldConsumptionType::ENERGY_COST, true);
  auto screen = open();
  click(*find(*screen->mainClip(), "btn_confirm"));
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_GOLD_WITH_TIP));
  for (const auto kind : ConsumTipComponent::KINDS) {
    SCOPED_TRACE(std::string(kind));
    const Value v = stored(kind);
    ASSERT_TRUE(v.isObject());
    // The flags must come back as they were on opening: true for the seeded kind, false for the
    // rest.
    EXPECT_EQ(v["isNotPrompt"].toBool(), kind == GoldConsumptionType::ENERGY_COST);
    EXPECT_EQ(v["name"].toText(), kind);
  }
  EXPECT_EQ(stored(GoldConsumptionType::ENERGY_COST)["labelField"].toText(), "x");  // the stored object, updated
}

TEST_F(ConsumTip, SetAllThenCloseStoresNothingThenConfirmStoresAll) {
  auto screen = open();
  click(*find(*screen->mainClip(), "btn_allSelected"));
  EXPECT_EQ(checkFrame(*screen, 0), 2);
  click(*find(*screen->mainClip(), "btn_close"));
  // Undefined, not false: closing must not even create an entry for the kind.
  EXPECT_TRUE(stored(GoldConsumptionType::IMPOSE_COOLTIME).isUndefined());
  screen = open();
  EXPECT_EQ(checkFrame(*screen, 0), 1);  // the stored states again
  click(*find(*screen->mainClip(), "btn_allSelected"));
  click(*find(*screen->mainClip(), "btn_confirm"));
  for (const auto kind : ConsumTipComponent::KINDS) EXPECT_TRUE(stored(kind)["isNotPrompt"].toBool()) << kind;
  screen = open();
  // This opening starts with all kinds stored as true, so the button has to clear real ticks and
  // not merely leave defaults alone.
  click(*find(*screen->mainClip(), "btn_allNotSelected"));
  click(*find(*screen->mainClip(), "btn_confirm"));
  for (const auto kind : ConsumTipComponent::KINDS) EXPECT_FALSE(stored(kind)["isNotPrompt"].toBool()) << kind;
}

TEST_F(ConsumTip, ToggleOnThePageOnShowMarksThatRow) {
  auto screen = open();
  auto& list = *screen->list();
  list.gotoPage(1);
  auto* item = find(*screen->mainClip(), "mc_list_item_1");
  click(*item);  // the tenth row: second of page 2
  EXPECT_EQ(checkFrame(*screen, 1), 2);
  EXPECT_EQ(checkFrame(*screen, 0), 1);
  // Page index 1 with eight rows a page puts the clicked item at row 1 * 8 + 1 = 9.
  EXPECT_TRUE((*screen->workingList())[9]["isNotPrompt"].toBool());
  EXPECT_FALSE((*screen->workingList())[1]["isNotPrompt"].toBool());  // not the row at the same place of page 1
  list.gotoPage(0);
  EXPECT_EQ(checkFrame(*screen, 1), 1);
  list.gotoPage(1);
  EXPECT_EQ(checkFrame(*screen, 1), 2);  // paging away and back keeps the mark
  click(*find(*screen->mainClip(), "mc_list_item_1"));
  EXPECT_EQ(checkFrame(*screen, 1), 1);
}

}  // namespace
