#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/adventure/QXRankingListManager.h"
#include "features/adventure/screens/QXPersonalRankSubPanel.h"
#include "features/adventure/screens/QXRankingListPanel.h"
#include "features/adventure/screens/RankingScreenClasses.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"

namespace {

using namespace mainscenetest;
using Up = QXUpwardProtocol;
using runtime::display::Node;

Value rankingRow(std::int32_t place, const std::string& id, const std::string& name) {
  return Value::object({{"rank", Value(place)}, {"userName", Value(name)}, {"userId", Value(id)},
                        {"manorLvl", Value(50 - place)}, {"fightingCapacity", Value(1000 - place)},
                        {"tollgateProgress", Value(place == 1 ? 5 : place == 2 ? 4001 : 999)},
                        {"continuousWin", Value(20 - place)}});
}

// Rows 1..COUNT, the local player ("10001") at place MINE (0: not listed).
Value rankReply(std::int32_t type, std::int32_t count, std::int32_t mine) {
  Value list = Value::array(std::vector<Value>{});
  for (std::int32_t place = 1; place <= count; ++place)
    list.push(place == mine ? rankingRow(place, "10001", "演示玩家")
                            : rankingRow(place, "b" + std::to_string(place), "<b>风</b>"));
  return Value::object({{"result", Value(888)}, {"type", Value(type)}, {"myRank", Value(mine)}, {"rankArr", list}});
}

// The ranking manager and its screen over the shipped skins and the content's tollgate and chapter tables.
class Rankings : public MainSceneFixture {
 protected:
  Rankings() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.chapterLoader, "chapter_info.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{"id\tmessageValue\nnoEnterRank\t您还没有进入排行榜\n"}, [] {});
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) {
      if (id == Up::SHOW_RANK_PANEL) asked.push_back(body["type"].toInt());
    });
    for (const char* skin : {"RankingListPanel", "PersonalRankSubPanel"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    setScreenRows("RankingListPanel\tRankingListPanel.zip\t1\t2\nPersonalRankSubPanel\tPersonalRankSubPanel.zip\t1\t2\n");
    RankingScreenClasses::registerAll();
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    QXSession::localUserID() = "10001";
    sink = runtime::setLogSink([this](runtime::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~Rankings() override { runtime::setLogSink(sink); }

  void reply(const Value& body) {
    QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::SHOW_RANK_PANEL), body);
    settle();
  }
  QXComponent* screen() { return QXCompomentManager::getComponentById(ComponentType::COMPONENT_RANKING_LIST).get(); }
  QXPersonalRankSubPanel* page() {
    auto* panel = dynamic_cast<QXRankingListPanel*>(screen());
    return panel ? dynamic_cast<QXPersonalRankSubPanel*>(panel->currentSubPanel().get()) : nullptr;
  }
  void tap(std::string_view name) {
    Node* node = uitest::find(*screen(), name);
    ASSERT_NE(node, nullptr) << name;
    click(*node);
    settle();
  }
  // The texts of the list's row I (name, level, fight and the type's own column).
  std::string rowText(int i, std::string_view field) {
    Node* item = uitest::find(*screen(), "mc_list_item_" + std::to_string(i));
    return item == nullptr ? "<none>" : text(*item, field);
  }
  bool logged(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [text](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  QXRankingListManager rankings;
  std::vector<std::int32_t> asked;
  std::vector<std::string> lines;
  runtime::LogSink sink;
};

TEST_F(Rankings, ListsAreAskedForOnlyUncachedAndTheScreenOpensOnce) {
  rankings.sendShowRankInfo(QXGlobaldef::RANK_TYPE_LEVLE);
  EXPECT_EQ(asked, (std::vector<std::int32_t>{0}));
  reply(rankReply(0, 7, 6));
  ASSERT_NE(screen(), nullptr);
  ASSERT_NE(page(), nullptr);
  EXPECT_TRUE(rankings.openRankPanel());
  EXPECT_FALSE(logged("[ui]ranking page redrawn"));  // the level reply announces nothing
  // Cached: nothing sent; out of range: always sent.
  rankings.sendShowRankInfo(QXGlobaldef::RANK_TYPE_LEVLE);
  rankings.sendShowRankInfo(7);
  EXPECT_EQ(asked, (std::vector<std::int32_t>{0, 7}));

  // The page shows the level list (five rows a page), the own place and its row in green.
  EXPECT_EQ(text(*screen(), "txt_my_ranking"), "6");
  EXPECT_EQ(text(*screen(), "txt_pageInfo"), "1/2");
  EXPECT_EQ(rowText(0, "txt_rank"), "1");
  EXPECT_EQ(rowText(0, "txt_user_name"), "<font color=\"#804626\">&lt;b&gt;风&lt;/b&gt;</font>");
  EXPECT_EQ(frameOf(*screen(), "mc_type_0"), "frame_disable");
  EXPECT_EQ(frameOf(*screen(), "mc_type_1"), "frame_able");

  // Another type is asked for; its reply redraws the open page and opens nothing new.
  tap("btn_adventure");
  EXPECT_EQ(asked.back(), 1);
  EXPECT_EQ(frameOf(*screen(), "mc_type_1"), "frame_disable");
  EXPECT_EQ(text(*screen(), "txt_my_ranking"), "0");
  QXPersonalRankSubPanel* shown = page();
  reply(rankReply(1, 3, 2));
  EXPECT_TRUE(logged("[ui]ranking page redrawn, type 1, rows 3"));
  EXPECT_EQ(page(), shown);
  EXPECT_EQ(page()->curIndex(), 1);
  EXPECT_EQ(text(*screen(), "txt_my_ranking"), "2");
  // The progress: the chapter's name, then the tollgate's name after its first "章"; a name without one whole; "0" unknown.
  EXPECT_EQ(rowText(0, "txt_progress"), "<font color=\"#804626\">湖畔迷雾 芦苇小径</font>");
  EXPECT_EQ(rowText(1, "txt_progress"), "<font color=\"#009900\">迷雾森林试炼之路</font>");
  EXPECT_EQ(rowText(2, "txt_progress"), "<font color=\"#804626\">0</font>");
  EXPECT_EQ(rowText(1, "txt_rank"), "2");  // the place column takes no colour

  tap("btn_win_rank");
  reply(rankReply(2, 2, 0));
  EXPECT_EQ(rowText(0, "txt_continue_win"), "<font color=\"#804626\">19</font>");
  tap("btn_my_ranking");
  EXPECT_TRUE(logged("[ui]warn 您还没有进入排行榜"));

  // Closing drops every list (the places stay); the next opening asks again and opens again.
  QXCompomentManager::close(ComponentType::COMPONENT_RANKING_LIST);
  settle();
  EXPECT_FALSE(rankings.getLevleRankingList());
  EXPECT_FALSE(rankings.getAdventureRankingList());
  EXPECT_FALSE(rankings.getWinRankingList());
  EXPECT_FALSE(rankings.openRankPanel());
  EXPECT_EQ(rankings.getMyLevelRank(), 6);
  asked.clear();
  rankings.sendShowRankInfo(QXGlobaldef::RANK_TYPE_LEVLE);
  EXPECT_EQ(asked, (std::vector<std::int32_t>{0}));
  reply(rankReply(0, 7, 6));
  EXPECT_NE(screen(), nullptr);
}

TEST_F(Rankings, MyPlaceJumpsToItsPageOfFive) {
  EXPECT_EQ(QXPersonalRankSubPanel::pageOfPlace(1), 1);
  EXPECT_EQ(QXPersonalRankSubPanel::pageOfPlace(5), 1);
  EXPECT_EQ(QXPersonalRankSubPanel::pageOfPlace(6), 2);
  EXPECT_EQ(QXPersonalRankSubPanel::pageOfPlace(10), 2);
  EXPECT_EQ(QXPersonalRankSubPanel::pageOfPlace(11), 3);
  struct Case {
    std::int32_t rows, mine;
    const char* pageInfo;
  };
  // Place 6 of 12 is on page 2; place 40 beyond 12 listed rows goes to the last page.
  for (const Case& c : {Case{12, 6, "2/3"}, Case{12, 5, "1/3"}, Case{12, 40, "3/3"}}) {
    reply(rankReply(0, c.rows, c.mine));
    ASSERT_NE(page(), nullptr);
    tap("btn_my_ranking");
    EXPECT_EQ(text(*screen(), "txt_pageInfo"), c.pageInfo) << c.mine;
    QXCompomentManager::close(ComponentType::COMPONENT_RANKING_LIST);
    settle();
  }
}

TEST_F(Rankings, AReplyWithoutRowsCachesNothingButStillOpensTheScreen) {
  reply(Value::object({{"result", Value(888)}, {"type", Value(0)}, {"myRank", Value(3)}}));
  ASSERT_NE(page(), nullptr);
  EXPECT_FALSE(rankings.getLevleRankingList());
  EXPECT_EQ(rankings.getMyLevelRank(), 0);
  // The page asked for the uncached list itself, and asks again each time the type is chosen.
  EXPECT_EQ(asked, (std::vector<std::int32_t>{0}));
  tap("btn_level");
  EXPECT_EQ(asked, (std::vector<std::int32_t>{0, 0}));
  EXPECT_EQ(text(*screen(), "txt_pageInfo"), "1/1");
}

}  // namespace
