/*
 * Runs the notice board, own info and player card screens against a scripted session. The fixture
 * registers the screens with its own managers as their services, freezes the clock and records
 * outgoing requests. A test fills tables or managers, opens a screen by id, lets it settle and
 * reads the named nodes of its skin. Server answers are played by calling the managers' onRecv
 * methods directly, so a test decides when, or whether, a reply arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/account/QXPlayerDetailInfoManager.h"
#include "features/account/screens/ManorScreenClasses.h"
#include "features/account/screens/QXNoticeComponent.h"
#include "features/account/screens/QXPersionInfoComponent.h"
#include "features/account/screens/QXPlayerDetailComponent.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/TextBox.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "templates/QXUpdateActionTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "tests/support/ServerClock.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"

namespace {

using namespace mainscenetest;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

// Milliseconds since the Unix epoch: 04:00 UTC on 15 June 2020, which is 12:00 at UTC+8. The
// notice windows below are set one minute to either side of it.
constexpr std::int64_t kJune15At12Shanghai = 1592193600000;

// Holds the managers that the screens read from, so a test can feed a manager and see the effect
// in an open screen.
class ManorScreens : public MainSceneFixture {
 protected:
  ManorScreens() {
    // Requests are stored in the order they are sent, so sent.back() is the latest one and count()
    // can prove that none was repeated.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    for (const char* skin : {"NoticePanel", "PersionInfo", "playerDetailPanel"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    // Each skin needs both its archive, written above, and a preload row naming that archive.
    setPreloadRows("upgrade\tupgrade.zip\t1\t2\nNoticePanel\tNoticePanel.zip\t1\t2\nPersionInfo\tPersionInfo.zip\t1\t2\n"
                   "playerDetailPanel\tplayerDetailPanel.zip\t1\t2\n");
    // The services hold pointers to fixture members, so the screens work on the same objects that
    // the tests change.
    ManorScreenServices services;
    services.account = &account;
    services.warriors = &warriors;
    services.princesses = &princesses;
    services.playerDetails = &cards;
    ManorScreenClasses::registerAll(services);
    clock.set(kJune15At12Shanghai);
  }
  // className must already be registered, because the result of find() is dereferenced directly.
  // The component is looked up only after settle(), and the result is nullptr when no component
  // has that id or it is not a Screen, so callers assert on it first.
  template <class Screen>
  Screen* open(std::string_view id, std::string_view className, Value data = Value::null()) {
    QXCompomentManager::open(id, *QXComponentClasses::instance().find(className), data);
    settle();
    return dynamic_cast<Screen*>(QXCompomentManager::getComponentById(id).get());
  }
  static std::string text(const Node& root, std::string_view name) {
    auto* box = dynamic_cast<TextBox*>(uitest::find(const_cast<Node&>(root), name));
    return box == nullptr ? "<none>" : box->htmlText().empty() ? box->text() : box->htmlText();
  }
  int count(std::int32_t id) const {
    int n = 0;
    for (const auto& [sentId, body] : sent) n += sentId == id;
    return n;
  }

  testsupport::ServerClock clock;
  QXWarriorInfoManager warriors;
  QXPrincessInfoManager princesses;
  QXPlayerDetailInfoManager cards;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// ---- notice board

TEST_F(ManorScreens, TheBoardListsTheNoticesWhoseWindowHoldsNow) {
  // At 12:00 on 15 June, row 1 is inside its window, row 2 ended at 11:59 and row 3 starts at
  // 12:01. Row 4 starts and ends at exactly 12:00, so it is listed only if both comparisons
  // include equality.
  QXTemplateDataManager::instance()->updateActionLoader = std::make_shared<QXTextLoader<QXUpdateActionTemplate>>(
      tables::TableBytes{"id\ttype\tname\tstart_time\tend_time\tleave_for\n"
                         "1\t1\t当前\t2020-6-1-0-0\t2020-7-1-0-0\t3\n"
                         "2\t2\t已过\t2020-1-1-0-0\t2020-6-15-11-59\t1\n"
                         "3\t1\t未来\t2020-6-15-12-1\t2021-1-1-0-0\t0\n"
                         "4\t2\t此刻\t2020-6-15-12-0\t2020-6-15-12-0\t0\n"},
      nullptr);
  std::vector<std::int32_t> ids;
  for (const auto& row : QXNoticeComponent::currentNotices()) ids.push_back(row->id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 4})) << "a past end or a future start is left out, both ends count";

  auto* board = open<QXNoticeComponent>(ComponentType::COMPONENT_NOTICE, "QXNoticeComponent");
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->pager(), nullptr);
  EXPECT_EQ(board->pager()->getDataNumber(), 2);
  Node* row0 = uitest::find(*board->mainClip(), "mc_list_item_0");
  // The second list item is notice 4, not notice 2. Its type 2 selects frame_2, and its leave_for
  // of 0 hides the go-to button.
  Node* row1 = uitest::find(*board->mainClip(), "mc_list_item_1");
  EXPECT_EQ(text(*row0, "txt_title"), "当前");
  EXPECT_EQ(text(*row0, "txt_time"), "2020-6-1-0-0");
  EXPECT_TRUE(uitest::find(*row0, "btn_goto")->visible());
  EXPECT_FALSE(uitest::find(*row1, "btn_goto")->visible()) << "no go-to without a target";
  EXPECT_EQ(dynamic_cast<runtime::display::Clip*>(uitest::find(*row1, "mc_type"))->currentLabel(), "frame_2");
  std::vector<std::string> lines;
  auto sink = runtime::setLogSink([&](runtime::LogLevel, std::string_view line) { lines.emplace_back(line); });
  // Gives the summoning screen's class name something to resolve to, so that the click can open
  // it. The notice class merely stands in here, as the check is on the logged id and class name.
  QXComponentClasses::instance().registerClass<QXNoticeComponent>("QXSummonWarriorComponent");
  click(*uitest::find(*row0, "btn_goto"));
  // The sink writes into the local vector lines, so the previous one is put back before that
  // vector goes out of scope.
  runtime::setLogSink(sink);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "[ui]open componentSummonWarrior QXSummonWarriorComponent"), lines.end())
      << "go-to 3 opens the summoning screen";
  EXPECT_NE(QXCompomentManager::getComponentById(ComponentType::COMPONENT_NOTICE), nullptr) << "the board stays open";
  click(*uitest::find(*board->mainClip(), "btn_close"));
  EXPECT_FALSE(QXSession::isOpenNoticePanel());
}

TEST_F(ManorScreens, WithNoCurrentNoticeTheBoardShowsOneEmptyPage) {
  // The only notice ended in 2019, so the table has a row but the filtered list is empty.
  QXTemplateDataManager::instance()->updateActionLoader = std::make_shared<QXTextLoader<QXUpdateActionTemplate>>(
      tables::TableBytes{"id\ttype\tname\tstart_time\tend_time\tleave_for\n1\t1\t旧\t2019-1-1-0-0\t2019-2-1-0-0\t1\n"},
      nullptr);
  auto* board = open<QXNoticeComponent>(ComponentType::COMPONENT_NOTICE, "QXNoticeComponent");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->pager()->getDataNumber(), 0);
  // The page number stays at 1 with no data, so the pager never reads as page 0.
  EXPECT_EQ(board->pager()->getPageNumber(), 1);
}

// ---- own info

TEST_F(ManorScreens, OwnInfoShowsTheAccountTwoWarriorHeadsAndEmptyRows) {
  table(QXTemplateDataManager::instance()->warriorLoader, "warrior_info.txt");
  table(QXTemplateDataManager::instance()->warriorSkinLoader, "warrior_skin_info.txt");
  // The user id and the warriors are set before the screen opens, since the texts are read
  // straight after opening.
  QXSession::localUserID() = "10001";
  // Two warriors are ready, at levels 12 and 10, and the third, at level 8, is not. Five rows are
  // read further down, so this covers filled rows, a warrior left out and blank rows together.
  warriors.onRecvLoginWarriorInfo(Value::object({{"warriors", Value::array({
      Value::object({{"warriorId", 10001}, {"userWarriorId", 1}, {"lvl", 12}, {"isReady", true}}),
      Value::object({{"warriorId", 12001}, {"userWarriorId", 2}, {"lvl", 10}, {"isReady", true}}),
      Value::object({{"warriorId", 10003}, {"userWarriorId", 3}, {"lvl", 8}, {"isReady", false}})})}}));
  // A warrior id the tables are not expected to know, so that the head picture has to fall back to
  // NO_HEAD_PICTURE.
  account.picWarriorId = 4242;
  auto* info = open<QXPersionInfoComponent>(ComponentType::COMPONENT_PERSION_INFO, "QXPersionInfoComponent");
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->mainClip(), nullptr);
  const Node& view = *info->mainClip();
  EXPECT_EQ(text(view, "txt_player_lvl"), "12");
  EXPECT_EQ(text(view, "txt_userId"), "10001");
  EXPECT_EQ(text(view, "txt_exp"), "40/7800");
  EXPECT_EQ(text(view, "txt_achievement_name"), "<b>noName</b>") << "no worn title";
  EXPECT_EQ(UserInfoBar::headPicture(4242), QXPersionInfoComponent::NO_HEAD_PICTURE);
  std::vector<std::string> levels;
  for (int i = 0; i < 5; ++i)
    levels.push_back(text(*uitest::find(const_cast<Node&>(view), "mc_list_item_" + std::to_string(i)), "txt_lvl_field"));
  EXPECT_EQ(levels, (std::vector<std::string>{"<b>Lv12</b>", "<b>Lv10</b>", "", "", ""}));
}

TEST_F(ManorScreens, ProgressNamesTheChapterAndTheTollgateAfterItsMark) {
  auto& r = *QXTemplateDataManager::instance();
  r.chapterLoader = std::make_shared<QXTextLoader<QXChapterTemplate>>(tables::TableBytes{"chapter_id\tname\n1\t迷雾森林\n"}, nullptr);
  // Tollgate 1 carries a chapter mark, 第一章, which is dropped because the chapter's own name
  // already stands in front. Tollgate 2 has no mark, so its whole name follows the chapter name
  // with no space between. Tollgate 99 has no row and gives an empty text.
  r.tollgateLoader = std::make_shared<QXTextLoader<QXTollgateTemplate>>(
      tables::TableBytes{"tollgate_id\tchapter_id\tname\n1\t1\t第一章 森林入口\n2\t1\t无标记\n"}, nullptr);
  EXPECT_EQ(QXPersionInfoComponent::progressText(1), "迷雾森林 森林入口");
  EXPECT_EQ(QXPersionInfoComponent::progressText(2), "迷雾森林无标记");
  EXPECT_EQ(QXPersionInfoComponent::progressText(99), "");
}

// ---- other players' cards

Value cardObject(const std::string& id, Value tree = Value()) {
  Value card = Value::object({{"userId", Value(id)}, {"userName", Value("对手")}, {"lvl", 20}, {"fightCapacity", 3100},
                              {"list", Value::array({Value::object({{"warriorId", 10001}, {"lvl", 9}}),
                                                     Value::object({{"warriorId", 10002}, {"lvl", 7}}),
                                                     Value::object({{"warriorId", 10003}, {"lvl", 5}})})},
                              {"achievementData", Value::byteArray({0x00, 0x05, 0xFF, 0xFF})}});
  if (!tree.isUndefined()) card.set("truthOfTree", tree);
  return card;
}

class PlayerCard : public testsupport::ContextFixture {};

TEST_F(PlayerCard, TheTreeLevelIsTheFirstByteSignedAndAbsentListsAreEmpty) {
  struct Case {
    Value tree;
    std::int32_t level;
  };
  // Only the first byte counts and it is signed: FF followed by 3 gives -1, not 255, and the 3 is
  // ignored. Without the field the level is 0.
  for (const Case& c : {Case{Value(), 0}, Case{Value::byteArray({0xFF, 3}), -1}, Case{Value::byteArray({7}), 7}}) {
    const auto card = QXPlayerDetailInfo::create(cardObject("9", c.tree));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->playerTruthTreeLevel, c.level);
    EXPECT_EQ(card->achievementList, (std::vector<std::int32_t>{5, -1}));
    EXPECT_TRUE(card->princessInfoList.empty());
    EXPECT_EQ(card->warriorInfoList.size(), 3u);
  }
  // A reply that is undefined yields no card at all, rather than one filled with defaults.
  EXPECT_EQ(QXPlayerDetailInfo::create(Value()), nullptr);
}

TEST_F(PlayerCard, AReplayAddressNeedsPlainNamesOnly) {
  struct Case {
    const char* name;
    std::optional<std::string> address;
  };
  // Colons separate path parts, so 2020:06:abc_1 turns into 2020/06/abc_1 after the prefix. A part
  // that is empty, is two dots, or contains a question mark or percent sign makes the whole name
  // fail; nothing is stripped or escaped to rescue it.
  const Case cases[] = {{"2020:06:abc_1", "http://r/2020/06/abc_1"},
                        {"a:..:b", std::nullopt},
                        {"a:b?x=1", std::nullopt},
                        {"a::b", std::nullopt},
                        {"http%3A:x", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(QXPlayerDetailInfoManager::replayAddress("http://r/", c.name), c.address) << c.name;
}

TEST_F(ManorScreens, ACardIsAskedForOnceShownInOnePanelAndKeptForTheRun) {
  // The panel opens at once and stays unfilled until the reply is handed to the manager, so the
  // request and the open screen are both checked before that.
  QXPlayerDetailComponent::showCurrentPlayerDetailInfo("20002", true);
  settle();
  ASSERT_EQ(count(QXUpwardProtocol::PLAYER_DETAIL_INFO), 1);
  EXPECT_EQ(sent.back().second["userId"].toText(), "20002");
  // Keeping the shared pointer keeps the raw pointer card valid for the rest of the test, even
  // after the component is closed.
  auto screen = QXCompomentManager::getComponentById(ComponentType::COMPONENT_PLAYER_DETAIL);
  auto* card = dynamic_cast<QXPlayerDetailComponent*>(screen.get());
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->filled());
  cards.onRecvPlayerDetailInfo(cardObject("20002"));
  settle();
  ASSERT_TRUE(card->filled());
  const Node& panel = *card->mainClip();
  EXPECT_EQ(text(panel, "txt_playerName"), "对手");
  std::vector<bool> shown;
  // The skin has five warrior places and the card has three warriors, so the last two places must
  // be hidden rather than left showing their skin content.
  for (int i = 0; i < 5; ++i) shown.push_back(uitest::find(const_cast<Node&>(panel), "mc_warrior_" + std::to_string(i))->visible());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
  // Counting children before and after a second reply shows whether filling the screen again
  // stacks another panel on top of the first.
  const std::size_t children = card->numChildren();
  cards.onRecvPlayerDetailInfo(cardObject("777"));
  settle();
  EXPECT_EQ(card->numChildren(), children) << "a later card reuses the one panel";
  QXCompomentManager::close(ComponentType::COMPONENT_PLAYER_DETAIL);
  settle();
  // The first reply is still held by cards, so the reopened screen is filled with no new onRecv
  // call.
  QXPlayerDetailComponent::showCurrentPlayerDetailInfo("20002", true);
  settle();
  EXPECT_EQ(count(QXUpwardProtocol::PLAYER_DETAIL_INFO), 1) << "a cached card is not asked for again";
  auto* again = dynamic_cast<QXPlayerDetailComponent*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_PLAYER_DETAIL).get());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->filled());
}

TEST_F(ManorScreens, ACardThatNeverComesEndsInAMessageAfterTenSeconds) {
  std::vector<std::string> warned;
  auto sink = runtime::setLogSink([&](runtime::LogLevel, std::string_view line) { warned.emplace_back(line); });
  QXPlayerDetailComponent::showCurrentPlayerDetailInfo("555", true);
  settle();
  // The clock first stops 100 short of WAIT_TIME, where the screen must still be open, and then
  // moves to 100 past it. Together the two steps pin the limit from both sides.
  loop.advance(QXPlayerDetailComponent::WAIT_TIME - 100);
  settle();
  EXPECT_NE(QXCompomentManager::getComponentById(ComponentType::COMPONENT_PLAYER_DETAIL), nullptr);
  loop.advance(200);
  settle();
  // Restored before the checks, as the sink refers to the local vector warned.
  runtime::setLogSink(sink);
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_PLAYER_DETAIL), nullptr);
  EXPECT_NE(std::find(warned.begin(), warned.end(), "[ui]warn playerDetailTimeout"), warned.end());
}

TEST_F(ManorScreens, ClearersOfATollgateLeaveOutTheLocalPlayer) {
  // Has to be set before the list is added, because entries are compared with the local id as they
  // are taken in.
  QXSession::localUserID() = "1";
  // Four entries go in and two stay: player 1 is the local one and the undefined value makes no
  // card. Players 2 and 3 keep their order.
  cards.addTollgateClearancePlayerDetailInfoList(
      3, Value::array({cardObject("1"), cardObject("2"), Value(), cardObject("3")}));
  const auto* list = cards.getTollgateClearancePlayerDetailList(3);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0]->playerID, "2");
  // The local player is missing from the card lookup as well as from the list, while player 3 can
  // be found there without a request of its own.
  EXPECT_EQ(cards.getPlayerDetailInfo("1"), nullptr);
  EXPECT_NE(cards.getPlayerDetailInfo("3"), nullptr);
}

}  // namespace
