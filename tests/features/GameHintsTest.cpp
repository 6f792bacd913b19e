/*
 * Checks when a hint panel appears, by executing the keys the game uses for its events and asking
 * the instruct system which panel type is showing. Several gates decide: the main line's task
 * step, a level window, the battle flag, and the loots owned or already placed. New loots that
 * raise no hint wait in a pending list, which a later announcement or the instruct check empties.
 * Panels, battle flag and tollgates are shared by the whole process, so the tests hide and reset
 * them between cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "features/items/QXItemInfo.h"
#include "features/items/QXLootInfoManager.h"
#include "features/items/QXLootInfoProxy.h"
#include "features/rewards/QXGameInstructInfoManager.h"
#include "runtime/Log.h"
#include "tests/features/MainSceneFixture.h"
#include "tests/ui/AwardFixture.h"
#include "ui/QXGameInstructSystem.h"
#include "ui/QXUiContext.h"

namespace {

using namespace mainscenetest;
using G = QXGlobaldef;

// The hints over the shipped suggestion, loot, island and sundry tables and
// formulas ("hint_show_step" 5): the player owns loot 1 (type 0), enshrined.
class GameHints : public MainSceneFixture {
 protected:
  GameHints() {
    auto& r = *QXTemplateDataManager::instance();
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    table(r.gameInstructLoader, "game_suggestion.txt");
    table(r.lootLoader, "loot_info.txt");
    table(r.itemSundryInfoTemplateLoader, "item_sundry_info.txt");
    addShared(testsupport::sourceFile("content/bundles/uiPictures.json"));
    QXGameInstructSystem::init(*stage);
    // The fake is shared with the fixture, so a test can set what is decorated and read back what
    // was sent.
    QXUiContext::current().playerItems = items;
    QXCoreServices::installUi(std::make_shared<QXTraceGameUi>());
    // Keeps the former sink for the destructor and collects each log text, which is how warned()
    // sees the warnings.
    previous = runtime::setLogSink([this](runtime::LogLevel, std::string_view text) { lines.emplace_back(text); });
    loots.setUserLoots({loot(1, 0)});
    hints.setRecords({&account, &loots, nullptr, nullptr, nullptr});
  }
  // The sink captures this and writes to lines, so the former one has to be back before the
  // members are destroyed.
  ~GameHints() override {
    QXGameInstructSystem::hidePanels();
    runtime::setLogSink(previous);
    QXSession::isInBattleModule() = false;
  }
  // A position of -1 means the loot is not placed; 0 is the first slot.
  static QXLootInfo loot(std::int32_t id, std::int32_t pos = -1) {
    QXLootInfo l;
    l.lootId = id;
    l.pos = pos;
    return l;
  }
  // New loots as the loot manager announces them.
  void getLoots(std::vector<QXLootInfo> news) {
    // The loots are added before they are announced, so the handler already finds them among those
    // owned.
    for (const auto& l : news) loots.addLoot(l);
    QXFunctionManager::instance().executeFunction(G::USER_GET_LOOT, news);
    settle();
  }
  void hear(std::string_view key) {
    QXFunctionManager::instance().executeFunction(key);
    settle();
  }
  std::vector<std::int32_t> pendingIds() const {
    std::vector<std::int32_t> ids;
    for (const auto& l : hints.pendingLoots()) ids.push_back(l.lootId);
    return ids;
  }
  // Compares whole lines, prefix included; a warning that merely contains the text does not count.
  bool warned(std::string_view text) const {
    for (const auto& line : lines)
      if (line == "[ui]warn " + std::string(text)) return true;
    return false;
  }

  // hints receives the address of loots and is declared after it, so it is destroyed first.
  QXLootInfoManager loots;
  QXGameInstructInfoManager hints;
  std::shared_ptr<uitest::FakeItems> items = std::make_shared<uitest::FakeItems>();
  std::vector<std::string> lines;
  runtime::LogSink previous;
};

TEST_F(GameHints, TheTaskStepGateNeedsTheMainLineAtHintShowStep) {
  hear(G::LACK_SILVER_UPGRADE_LOOT);
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel()) << "no known main line: no hint";
  pushTasks(4);
  hear(G::LACK_SILVER_UPGRADE_LOOT);
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel()) << "step 4 is below the formula's 5";
  pushTasks(5);
  hear(G::LACK_SILVER_UPGRADE_LOOT);
  EXPECT_TRUE(QXGameInstructSystem::hasPanel(G::SYSTEM_INSTRUCT_IMPOSE));
  QXSession::isInBattleModule() = true;
  // Hides the panel raised at step 5, so the one seen next must come from the key heard during
  // battle.
  QXGameInstructSystem::hidePanels();
  hear(G::LACK_SILVER_UPGRADE_LOOT);
  EXPECT_TRUE(QXGameInstructSystem::hasPanel(G::SYSTEM_INSTRUCT_IMPOSE)) << "the task-step gate does not ask for the battle";
}

// The level window: the row's is_valid and [start_lv, end_lv], never in battle (type 15: 20 to 100).
TEST_F(GameHints, TheLevelWindowReadsTheRowAndNeverShowsInBattle) {
  struct Case {
    const char* what;
    std::int32_t level;
    bool inBattle;
    bool shown;
  };
  const Case cases[] = {
      {"level 19, below start_lv 20", 19, false, false},
      {"level 20, the window's first", 20, false, true},
      {"level 100, its last", 100, false, true},
      {"level 101, past it", 101, false, false},
      {"level 20 in battle", 20, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the panel from level 100 would still be showing when level 101 is checked.
    QXGameInstructSystem::hidePanels();
    account.setManorLvl(c.level);
    QXSession::isInBattleModule() = c.inBattle;
    hints.showAutoTipsPanel(G::WARRIOR_EQUIP, "");
    EXPECT_EQ(QXGameInstructSystem::hasPanel(G::WARRIOR_EQUIP), c.shown);
  }
  QXSession::isInBattleModule() = false;
  QXGameInstructSystem::hidePanels();
  hints.showAutoTipsPanel(14, "");
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel()) << "a type without a row shows nothing";
}

TEST_F(GameHints, NewLootsWaitUntilOneOfAnUnplacedTypeRaisesTheEnshrineHint) {
  pushTasks(5);
  // Replaces the fixture's loot with none, so the loot announced next is the only one owned.
  loots.setUserLoots({});
  getLoots({loot(2)});
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel()) << "the very first loot: fewer than two owned";
  loots.setUserLoots({loot(1, 0)});
  getLoots({loot(1, 0)});
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel());
  // Only 1 is waiting: loot 2, announced when fewer than two were owned, was not kept.
  EXPECT_EQ(pendingIds(), (std::vector<std::int32_t>{1})) << "a loot of a placed type waits";
  QXSession::isInBattleModule() = true;
  getLoots({loot(10)});
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel());
  EXPECT_EQ(pendingIds(), (std::vector<std::int32_t>{1, 10})) << "in battle new loots only wait";
  QXSession::isInBattleModule() = false;
  // The loots that waited are judged together with the new ones. Loot 1 has a type already placed,
  // but 10 does not, so the hint can appear now that the battle is over.
  getLoots({loot(20), loot(1, 0)});
  ASSERT_TRUE(QXGameInstructSystem::hasPanel(G::SYSTEM_INSTRUCT_DECO_LOOT));
  EXPECT_TRUE(pendingIds().empty()) << "the hint empties the list";
  // Its button enshrines the first such loot (10, type 2) in the first free slot.
  items->decorated = {QXAltarLoot{1, 0}};
  click(*uitest::find(*stage, "btn_func"));
  settle();
  ASSERT_EQ(items->sent.size(), 1U);
  // Index 1 is the second slot, as loot 1 occupies slot 0 in the decorated list. The entry can be
  // empty, so it is checked before it is read.
  ASSERT_TRUE(items->sent[0][1]);
  EXPECT_EQ(items->sent[0][1]->lootId, 10);
  EXPECT_FALSE(QXGameInstructSystem::hasPanel(G::SYSTEM_INSTRUCT_DECO_LOOT));
  // Placing loots slides a showing type 1 panel away.
  getLoots({loot(30)});
  ASSERT_TRUE(QXGameInstructSystem::hasPanel(G::SYSTEM_INSTRUCT_DECO_LOOT));
  hear(QXLootInfoProxy::LOOT_DECORATE_COMPLETE);
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel());
}

TEST_F(GameHints, EachHeardKeyRaisesItsHintOrNothing) {
  pushTasks(5);
  account.setManorLvl(20);
  // The template id decides what the item is: 3002 raises the card hint, while 11 raises the gift
  // hint under its own key and nothing under the card key.
  auto card = [](std::int32_t templateId) {
    return QXItemInfo::createItemInfo(
        Value::object({{"id", 1}, {"num", 1}, {"type", 104}, {"itemId", templateId}}));
  };
  struct Case {
    const char* what;
    std::function<void()> hear;
    std::int32_t type;  // 0: no panel
  };
  const Case cases[] = {
      {"a warrior card", [&] { QXFunctionManager::instance().executeFunction(G::GET_WARRIOR_CARD, card(3002)); },
       G::WARRIOR_CARD},
      {"a gift card as a card: not of type 5", [&] { QXFunctionManager::instance().executeFunction(G::GET_WARRIOR_CARD, card(11)); },
       0},
      {"a warrior gift", [&] { QXFunctionManager::instance().executeFunction(G::WARRIOR_GIFT, card(11)); }, G::GIFT_WARRIOR},
      {"lack of loot: the shipped menus have no \"Team\" row", [&] { hear(G::NOT_ENOUGH_LOOT); }, 0},
      {"a soul merge", [&] { QXFunctionManager::instance().executeFunction(G::SOUL_MERGE, card(11)); }, 0},
      {"lack of preference with the first tollgates open",
       [&] {
         // Set inside the case, so the earlier cases run without it. It belongs to the session and
         // outlasts the case, which is why the list is cleared after the loop.
         QXSession::tollgateList() = std::vector<bool>(10, true);
         hear(G::NOT_ENOUGH_PREFERENCE);
       },
       G::SYSTEM_INSTRUCT_RANDOM_RISK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QXGameInstructSystem::hidePanels();
    c.hear();
    settle();
    if (c.type == 0) EXPECT_FALSE(QXGameInstructSystem::isShowPanel());
    else EXPECT_TRUE(QXGameInstructSystem::hasPanel(c.type));
  }
  QXGameInstructSystem::hidePanels();
  QXSession::tollgateList() = {};
  hear(G::NOT_ENOUGH_PREFERENCE);
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel());
  EXPECT_TRUE(warned("好感度不足") && warned("随机冒险可获得好感度")) << "too few tollgates: the two warnings";
  // The flag starts out false and is set by the upgrade key alone, with no panel involved.
  EXPECT_FALSE(hints.lootUpgraded());
  hear(G::USER_UPGRADE_LOOT);
  EXPECT_TRUE(hints.lootUpgraded());
}

// Nothing in the game calls it; the grow award opens only from its type 5 hint.
TEST_F(GameHints, TheInstructCheckOffersTheFirstGrowAwardNotTakenThenEmptiesThePendingList) {
  pushTasks(5);
  account.setManorLvl(12);
  // 0xC0 is 11000000 in binary, and the highest bit stands for row 1, so the first clear bit is
  // row 3.
  account.growAward = Value::byteArray({0xC0});  // rows 1 and 2 taken: row 3 (level 15) is next
  loots.setUserLoots({loot(1, 0), loot(2)});
  // Loot 1 is of a placed type and therefore waits, which gives the check below a pending list to
  // empty.
  getLoots({loot(1, 0)});
  hints.showGameInstructPanel();
  EXPECT_FALSE(QXGameInstructSystem::isShowPanel()) << "row 3 needs level 15";
  EXPECT_TRUE(pendingIds().empty());
  // Level 15 is exactly what row 3 asks for, so the bound is inclusive.
  account.setManorLvl(15);
  hints.showGameInstructPanel();
  EXPECT_TRUE(QXGameInstructSystem::hasPanel(G::SYSTEM_INSTRUCT_GROW_PACKAGE));
}

}  // namespace
