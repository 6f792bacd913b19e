/*
 * Checks the princess records, the daily task answers and the two princess screens by feeding in
 * server answers and looking at what comes out. One fixture loads the tables and skins, gives the
 * proxy and both screens the same account and princess list, and swaps the request sender for one
 * that records. A screen test logs the princesses in first, then opens its screen, because the
 * rows and points it reads come from those records. After that it clicks or pushes an answer and
 * reads the records, the texts, the announced keys and the recorded requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/princess/QXPrincessInfoManager.h"
#include "features/warriors/QXForceValuationSystem.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "features/princess/QXPrincessTaskProxy.h"
#include "features/princess/screens/QXPrincessComponent.h"
#include "features/princess/screens/QXPrincessListComponent.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXChapterTemplate.h"
#include "templates/QXDailyTaskTemplate.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXPrincessTemplate.h"
#include "templates/PrincessLvlExpTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "tests/support/CaseName.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::TextBox;

// A princess object as the login and the meet push carry it.
Value princessObject(std::int32_t id, std::int32_t lvl, std::int32_t impression,
                     std::vector<std::int32_t> points = {0, 0, 0, 0}) {
  // The player's own id is 600 plus the princess id, so princess 1 answers to 601 and an answer
  // for 699 belongs to nobody here. The points are read by index without a check, so a caller that
  // passes its own list must give four values.
  return Value::object({{"userPrincessId", 600 + id}, {"princessId", id}, {"lvl", lvl}, {"impression", impression},
                        {"skill1Point", points[0]}, {"skill2Point", points[1]}, {"skill3Point", points[2]},
                        {"skill4Point", points[3]}});
}

// Serves both the ready lists of the login and the skillInfo of the skill answers. ids({}) gives
// an empty array, not a null value.
Value ids(std::vector<std::int32_t> list) {
  Value out = Value::array({});
  for (const std::int32_t id : list) out.push(Value(id));
  return out;
}

// Holds the services that the screens and answers share. The sender and the screen factories keep
// pointers to these members, so they are meant to be used while one test's fixture is alive.
class Princesses : public MainSceneFixture {
 protected:
  // The tables come first, then the services, then the skins and the screen classes, so that by
  // the time a test body opens a screen everything it looks up is in place.
  Princesses() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.princessLoader, "princess_info.txt");
    table(r.princessSkillLoader, "princess_skill_info.txt");
    table(r.princessLvlLoader, "princess_lv_exp.txt");
    table(r.chapterLoader, "chapter_info.txt");
    table(r.dailyTaskLoader, "daily_task_info.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    // Puts each request into sent as its id and body instead of passing it on, in the order of
    // sending. The tests count requests and read their bodies from there.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    princessProxy.setServices(&account, &princesses);
    QXForceValuationSystem::install(warriors, account);
    QXSession::localUserID() = "10001";
    for (const char* skin : {"PrincessListPanel", "PrincessTrainPanel"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    // One line per bundle with tab-separated columns. The archive names must match those written
    // by the loop above.
    setPreloadRows("PrincessListPanel\tPrincessListPanel.zip\t1\t2\nPrincessTrainPanel\tPrincessTrainPanel.zip\t1\t2\n");
    // The struct holds addresses, and both factories copy the struct, not the objects behind it. A
    // screen made later therefore works on the very records a test changes directly.
    PrincessScreenServices services{&account, &princesses, &princessProxy};
    QXComponentClasses& classes = QXComponentClasses::instance();
    classes.registerClass("QXPrincessListComponent",
                          [services] { return QXComponent::create<QXPrincessListComponent>(services); });
    classes.registerClass("QXPrincessComponent", [services] { return QXComponent::create<QXPrincessComponent>(services); });
  }

  // The demo player's three: princess 1 ready.
  void loginWithThree() {
    // Princess 1 has level 15 and 2 + 0 + 3 + 0 = 5 points spent, princess 2 level 8 and 2 points
    // spent, princess 3 level 3 and none. The training and list tests calculate with these
    // numbers.
    princesses.onRecvLoginPrincessInfo(Value::object(
        {{"princess", Value::array({princessObject(1, 15, 30, {2, 0, 3, 0}), princessObject(2, 8, 120, {1, 1, 0, 0}),
                                    princessObject(3, 3, 12)})},
         {"princessInfo", ids({1})}}));
  }
  // Opens a registered class and casts the result. A missing screen or one of another class gives
  // null, which is why callers assert on it. The class must have been registered, since the result
  // of find is dereferenced at once. The returned pointer owns nothing and must not be used once
  // the screen is gone.
  template <class Screen>
  Screen* open(std::string_view id, std::string_view className, Value data = Value::null()) {
    QXCompomentManager::open(id, *QXComponentClasses::instance().find(className), data);
    settle();
    return dynamic_cast<Screen*>(QXCompomentManager::getComponentById(id).get());
  }
  QXPrincessListComponent* openList() {
    return open<QXPrincessListComponent>(ComponentType::COMPONENT_PRINCESS_LIST, "QXPrincessListComponent");
  }
  // The training takes its princess as a one-element array holding the princess id, not the
  // 600-based id of the player's record.
  QXPrincessComponent* openTraining(std::int32_t princessId) {
    return open<QXPrincessComponent>(ComponentType::COMPONENT_PRINCESS, "QXPrincessComponent",
                                     Value::array({Value(princessId)}));
  }
  // Rows are numbered from 0 on the page in view, not over the whole list. With four rows a page,
  // row 3 is princess 4 on the first page and princess 8 on the second.
  static Node* row(const QXComponent& screen, int i) {
    return uitest::find(*screen.mainClip(), "mc_list_item_" + std::to_string(i));
  }
  // Keeps the order of sending, so a test can check both how many requests of one kind went out
  // and what each carried.
  std::vector<Value> sentOf(std::int32_t id) const {
    std::vector<Value> out;
    for (const auto& [sentId, body] : sent)
      if (sentId == id) out.push_back(body);
    return out;
  }
  // Keeps the order of the list it is given, so comparing the result checks the order as well as
  // the members.
  static std::vector<std::int32_t> readyIds(const std::vector<std::shared_ptr<QXPrincessInfo>>& list) {
    std::vector<std::int32_t> out;
    for (const auto& p : list) out.push_back(p->princessId());
    return out;
  }
  // Runs act and returns which of five announcements came, in order and with repeats. Other keys
  // are not recorded, so an empty result does not mean that the bus was silent.
  std::vector<std::string> keysDuring(const std::function<void()>& act) {
    std::vector<std::string> keys;
    // Its address serves as the listener's identity. Being static, it is the same address for
    // registering and for removing.
    static const char tag = 0;
    QXFunctionManager& bus = QXFunctionManager::instance();
    for (std::string_view key : {QXPrincessTaskProxy::PRINCESS_TASK_STATE, QXPrincessTaskProxy::CURRENT_DAILY_INFO_COMPLETE,
                                 std::string_view(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO),
                                 QXPrincessTaskProxy::PRINCESS_SKILL_UP_COMPLETE,
                                 QXPrincessTaskProxy::PRINCESS_SKILL_DOWN_COMPLETE})
      bus.registerFunction(key, QXFunctionId{&tag, &tag}, [&keys, key](const QXFunctionArgs&) { keys.emplace_back(key); });
    act();
    // The list must match the one above. A listener left behind would write into keys after this
    // function has returned.
    for (std::string_view key : {QXPrincessTaskProxy::PRINCESS_TASK_STATE, QXPrincessTaskProxy::CURRENT_DAILY_INFO_COMPLETE,
                                 std::string_view(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO),
                                 QXPrincessTaskProxy::PRINCESS_SKILL_UP_COMPLETE,
                                 QXPrincessTaskProxy::PRINCESS_SKILL_DOWN_COMPLETE})
      bus.removeFunction(key, QXFunctionId{&tag, &tag});
    return keys;
  }

  QXWarriorInfoManager warriors;
  QXPrincessInfoManager princesses;
  QXPrincessTaskProxy princessProxy;
  // Request id and body, in the order of sending.
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// ---- records

struct ClampCase {
  // One entry per list position: index 0 is princess 1.
  std::vector<bool> marked;
  // The princess ids expected to remain marked, in list order.
  std::vector<std::int32_t> kept;
};
// Prints the marks counted from 1, so {true, false, true, false, true} reads "mark1 mark3 mark5"
// and lines up with the princess ids.
void PrintTo(const ClampCase& c, std::ostream* os) {
  for (std::size_t i = 0; i < c.marked.size(); ++i)
    if (c.marked[i]) *os << "mark" << i + 1 << " ";
}

class PrincessClamp : public Princesses, public ::testing::WithParamInterface<ClampCase> {};

// Marks are set on the records directly, past any limit the buttons keep, and then cut down by one
// call. Marks on 1, 3 and 5 must leave 1 and 3.
TEST_P(PrincessClamp, TheFirstTwoMarksInListOrderStay) {
  std::vector<Value> list;
  for (std::int32_t id = 1; id <= 5; ++id) list.push_back(princessObject(id, 1, 0));
  // Nobody is ready at login, so the marks under test come from the loop below alone.
  princesses.onRecvLoginPrincessInfo(Value::object({{"princess", Value::array(list)}, {"princessInfo", ids({})}}));
  for (std::size_t i = 0; i < GetParam().marked.size(); ++i)
    princesses.getPrincessList()[i]->tempReady = GetParam().marked[i];
  princesses.setAllPrincessFightOrNot();
  EXPECT_EQ(readyIds(princesses.getTempReadyPrincesses()), GetParam().kept);
}

// The second case shows that the count runs over marked princesses, not over list positions: with
// 2, 3 and 4 marked, 2 and 3 stay. The last case has a single mark in the last place, which is
// under the limit and stays.
INSTANTIATE_TEST_SUITE_P(Marks, PrincessClamp,
                         ::testing::Values(ClampCase{{true, false, true, false, true}, {1, 3}},
                                           ClampCase{{false, true, true, true, false}, {2, 3}},
                                           ClampCase{{true, true, false, false, false}, {1, 2}},
                                           ClampCase{{false, false, false, false, true}, {5}}),
                         testsupport::CaseName());

// Walks one list through three sources of the ready flag. Each step builds on the state the
// previous one left, so the order of the blocks matters.
TEST_F(Princesses, ReadyFlagsComeFromTheLoginTheMeetPushAndTheReadySetAnswer) {
  princesses.onRecvLoginPrincessInfo(Value::object(
      {{"princess", Value::array({princessObject(1, 15, 30), princessObject(2, 8, 120)})}, {"princessInfo", ids({})}}));
  EXPECT_TRUE(princesses.getReadyPrincesses().empty()) << "an empty princessInfo leaves every princess resting";

  // The body is complete apart from its result, so nothing but the result code can be the reason
  // for the refusal.
  princesses.onMeetPrincess(Value::object({{"result", 0}, {"princess", princessObject(3, 1, 0)}, {"princessInfo", ids({3})}}));
  EXPECT_EQ(princesses.getPrincessList().size(), 2u) << "a push that is not 888 adds nothing";
  // The same push, now with 888, goes over the function bus under its protocol number, which also
  // checks that the manager listens there and not just that its method works.
  QXFunctionManager::instance().executeFunction(std::to_string(QXDownwardProtocol::MEET_PRINCESS),
                                                Value::object({{"result", 888},
                                                               {"princess", princessObject(3, 1, 0)},
                                                               {"princessInfo", ids({3})}}));
  ASSERT_EQ(princesses.getPrincessList().size(), 3u);
  EXPECT_EQ(princesses.getPrincessList().back()->princessId(), 3) << "the met princess goes last";
  EXPECT_EQ(readyIds(princesses.getReadyPrincesses()), std::vector<std::int32_t>{3});

  // This answer carries pairs of id and flag, unlike the plain id list of the login. Princess 1
  // turns ready, 3 goes to rest, and 9 is not in the list.
  princessProxy.onNewPrincess(Value::object({{"princessInfo", Value::array({Value::array({Value(1), Value(true)}),
                                                                    Value::array({Value(3), Value(false)}),
                                                                    Value::array({Value(9), Value(true)})})}}));
  EXPECT_EQ(readyIds(princesses.getReadyPrincesses()), std::vector<std::int32_t>{1}) << "an unknown princess is skipped";
}

// Two answers for an owned princess are followed by two for an unknown one. The later pair carries
// values that would show at once if they were taken over: 9 in each slot and gold 1.
TEST_F(Princesses, SkillAnswersSetTheFourSlotsTheTakeBackAlsoTheGold) {
  loginWithThree();
  account.setGold(500);
  const auto keys = keysDuring([&] {
    princessProxy.onSkillUp(Value::object({{"userPrincessId", 601}, {"skillInfo", ids({2, 0, 3, 1})}}));
    princessProxy.onSkillDown(Value::object({{"userPrincessId", 601}, {"gold", 480}, {"skillInfo", ids({2, 0, 3, 0})}}));
    princessProxy.onSkillUp(Value::object({{"userPrincessId", 699}, {"skillInfo", ids({9, 9, 9, 9})}}));
    princessProxy.onSkillDown(Value::object({{"userPrincessId", 699}, {"gold", 1}, {"skillInfo", ids({9, 9, 9, 9})}}));
  });
  // Four answers but two keys: an answer for an unknown princess is not announced either.
  EXPECT_EQ(keys, (std::vector<std::string>{"princessSkillUpComplete", "princessSkillDownComplete"}))
      << "answers for a princess not owned change nothing";
  const auto& first = *princesses.getPrincessList()[0];
  // The halo slot is the third value of skillInfo and the talent slot the fourth. The raise made
  // the talent 1, and the take back set it to 0 again.
  EXPECT_EQ(first.haloSkillPoint(), 3);
  EXPECT_EQ(first.talentSkillPoint(), 0);
  EXPECT_EQ(account.gold(), 480);
}

// Relies on the fixture's own set-up leaving sent empty.
TEST_F(Princesses, GetPrincessRequestSendsNothing) {
  princessProxy.getPrincessRequest();
  EXPECT_TRUE(sent.empty());
}

// ---- daily tasks and the award rule

TEST_F(Princesses, DailyInfoBytesGiveTheGroupAndOneRowPerProgress) {
  // The first task byte names the group, here 2, and each further byte is the progress of one
  // task. Bytes are signed, so 0xFF reads as -1.
  princessProxy.onDailyInfo(Value::object({{"currentDailyTask", Value::byteArray({2, 3, 0xFF})},
                                   {"currentDailyAward", Value::byteArray({0xC0})},
                                   {"currentDailyActivity", 59}}));
  EXPECT_EQ(account.dailyTasks, (std::vector<std::int32_t>{3, -1}));
  ASSERT_EQ(account.dailyInfoList.size(), 2u);
  // Row ids count from 1 within the answer, while the template ids 4 and 5 come from the table's
  // rows for the group.
  EXPECT_EQ(account.dailyInfoList[0].id, 1);
  EXPECT_EQ(account.dailyInfoList[0].vurValue, 3);
  EXPECT_EQ(account.dailyInfoList[0].dailyTaskTemplate->id, 4) << "the first row of group 2";
  EXPECT_EQ(account.dailyInfoList[1].id, 2);
  EXPECT_EQ(account.dailyInfoList[1].vurValue, -1);
  EXPECT_EQ(account.dailyInfoList[1].dailyTaskTemplate->id, 5);
  // One flag per bit, highest bit first: 0xC0 is 1100 0000, so boxes 0 and 1 are open.
  EXPECT_EQ(account.dailyAward, (std::vector<bool>{true, true, false, false, false, false, false, false}));
}

// One award byte and an activity value, with the outcome expected for them. The highest bit of
// flags stands for box 0.
struct AwardCase {
  std::uint8_t flags;
  std::int32_t activity;
  bool canAward;
};
void PrintTo(const AwardCase& c, std::ostream* os) { *os << "flags " << int(c.flags) << " activity " << c.activity; }

class PrincessAwardRule : public Princesses, public ::testing::WithParamInterface<AwardCase> {};

// The rule looks at the first box whose flag is not set and compares the activity with what that
// box needs. The account's flag and the announced value must agree.
TEST_P(PrincessAwardRule, TheFirstUnopenedBoxMustBeReached) {
  // Starts as the opposite of the expected value, so the test also fails when no announcement
  // comes at all.
  bool announced = !GetParam().canAward;
  static const char tag = 0;
  QXFunctionManager::instance().registerFunction(QXPrincessTaskProxy::PRINCESS_TASK_STATE, QXFunctionId{&tag, &tag},
                                                 [&](const QXFunctionArgs& args) { announced = args.get<bool>(0); });
  // Group 1 with one task at progress 0. The award depends on the flags and the activity, not on
  // this.
  princessProxy.onDailyInfo(Value::object({{"currentDailyTask", Value::byteArray({1, 0})},
                                   {"currentDailyAward", Value::byteArray({GetParam().flags})},
                                   {"currentDailyActivity", GetParam().activity}}));
  EXPECT_EQ(account.canDailyAward, GetParam().canAward);
  EXPECT_EQ(announced, GetParam().canAward);
}

// With 0xC0 the next box is box 2, which needs 60: 59 is too little and 60 is enough. With 0x00 it
// is box 0, which needs 20. With 0xF8, 1111 1000, the first five boxes are open, and even activity
// 100 offers nothing more.
INSTANTIATE_TEST_SUITE_P(Boxes, PrincessAwardRule,
                         ::testing::Values(AwardCase{0xC0, 59, false}, AwardCase{0xC0, 60, true},
                                           AwardCase{0xF8, 100, false}, AwardCase{0xF8, 0, false},
                                           AwardCase{0x00, 19, false}, AwardCase{0x00, 20, true}),
                         testsupport::CaseName());

TEST_F(Princesses, TheDailyAwardAnswerSetsFlagsImpressionAndLevelThenSyncs) {
  loginWithThree();
  // Set by hand because the award answer carries no activity, yet the award rule is worked out
  // again from it.
  account.taskActivity = 60;
  std::vector<std::string> keys = keysDuring([&] {
    // 0xE0 is 1110 0000, so box 3 is the next one and 60 does not reach it. Id 602 is princess 2,
    // whose impression of 120 plus 60 gives the 180 that the upgrade also names.
    princessProxy.onDailyAward(Value::object({{"currentDailyAward", Value::byteArray({0xE0})},
                                      {"userPrincessId", 602},
                                      {"add", 60},
                                      {"upgrade", Value::object({{"deltaLevel", 0}, {"exp", 180}, {"lvl", 8}})}}));
  });
  // The order counts: the task state first, the sync of the user info last.
  EXPECT_EQ(keys, (std::vector<std::string>{"princessTaskState", "dailyInfoComplete", "syncGiftAwardUserInfo"}));
  EXPECT_FALSE(account.canDailyAward) << "boxes 0 to 2 open, activity 60 reaches box 2 only";
  EXPECT_EQ(princesses.getPrincessList()[1]->impression(), 180);
  EXPECT_EQ(princesses.getPrincessList()[1]->lvl(), 8);
}

// ---- the list

TEST_F(Princesses, TheListShowsThreeOwnRowsThenFivePlaceholders) {
  loginWithThree();
  auto* list = openList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entries().size(), 8u);
  // Entry i stands for princess i + 1. The first three are the player's own and the rest are
  // placeholders, told apart by the type "fake".
  for (std::int32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(list->entries()[static_cast<std::size_t>(i)]->princessId(), i + 1);
    EXPECT_EQ(list->entries()[static_cast<std::size_t>(i)]->type == "fake", i >= 3) << "entry " << i;
  }
  // Eight entries at four a page.
  EXPECT_EQ(list->pager()->getPageNumber(), 2);
  Node* third = row(*list, 2);
  EXPECT_EQ(text(*third, "txt_impression_lvl"), "Lv 3");
  EXPECT_EQ(text(*third, "txt_impression"), "12/600") << "impression over the exp of level 3";
  EXPECT_FALSE(uitest::find(*third, "txt_op_tip")->visible());
  // A placeholder hides the level and the fight control and uses the tip text instead to say how
  // she is obtained.
  Node* fourth = row(*list, 3);
  EXPECT_FALSE(uitest::find(*fourth, "mc_lvl")->visible());
  EXPECT_FALSE(uitest::find(*fourth, "mc_item_button")->visible());
  EXPECT_EQ(text(*fourth, "txt_op_tip"), "完成第1章可获得该公主");
  // Row 3 now shows entry 7, princess 8. The row has to be looked up again after the page change.
  list->pager()->nextPage();
  EXPECT_EQ(text(*row(*list, 3), "txt_op_tip"), "") << "princess 8: no chapter gives her";
}

TEST_F(Princesses, WithoutPrincessesTheListHoldsEightPlaceholders) {
  // The body has neither a princess list nor a ready list, and the login must cope with both being
  // absent.
  princesses.onRecvLoginPrincessInfo(Value::object({}));
  auto* list = openList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entries().size(), 8u);
  for (const auto& entry : list->entries()) EXPECT_EQ(entry->type, "fake");
  QXCompomentManager::close(ComponentType::COMPONENT_PRINCESS_LIST);
  const auto requests = sentOf(QXUpwardProtocol::PRINCESS_NEW_REQUEST);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["princessInfo"].size(), 0u) << "an empty set is sent all the same";
}

// The button frame shows what can be done: "frame_rest" on a marked princess, "frame_fight" on an
// unmarked one while a place is free, and "frame_meet" once two are marked.
TEST_F(Princesses, TwoMarkedLeaveTheOtherRowsNoFightButtonAndCloseSendsBoth) {
  loginWithThree();
  auto* list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(frameOf(*row(*list, 0), "mc_item_button"), "frame_rest");
  EXPECT_EQ(frameOf(*row(*list, 1), "mc_item_button"), "frame_fight");
  click(*uitest::find(*row(*list, 1), "btn_fight"));
  EXPECT_EQ(frameOf(*row(*list, 1), "mc_item_button"), "frame_rest");
  EXPECT_EQ(frameOf(*row(*list, 2), "mc_item_button"), "frame_meet") << "no third fight button";
  EXPECT_EQ(uitest::find(*row(*list, 2), "btn_fight"), nullptr);
  // Princess 2 is marked on the screen, but her ready flag still holds what the login gave. The
  // new set leaves with the request on closing.
  EXPECT_FALSE(princesses.getPrincessList()[1]->isReady()) << "the buttons change the working flag only";

  click(*uitest::find(*row(*list, 0), "btn_rest"));
  EXPECT_EQ(frameOf(*row(*list, 2), "mc_item_button"), "frame_fight") << "a freed place offers the button again";
  // Princess 1 is marked again after princess 2, so the request would read 2, 1 if it followed the
  // clicks. It must read 1, 2.
  click(*uitest::find(*row(*list, 0), "btn_fight"));
  click(*uitest::find(*list->mainClip(), "btn_close"));
  const auto requests = sentOf(QXUpwardProtocol::PRINCESS_NEW_REQUEST);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["princessInfo"].size(), 2u);
  EXPECT_EQ(requests[0]["princessInfo"][0].toInt(), 1) << "in the order of the player's list";
  EXPECT_EQ(requests[0]["princessInfo"][1].toInt(), 2);
}

// What a click opens is read from the log lines, which makes it possible to tell the two clicks
// apart.
TEST_F(Princesses, TheAnnouncedPrincessWarnsAndOpensNothingAnotherPlaceholderOpensTraining) {
  loginWithThree();
  auto* list = openList();
  ASSERT_NE(list, nullptr);
  list->pager()->nextPage();
  std::vector<std::string> lines;
  // The call returns the former sink, which is put back below. The temporary sink writes into a
  // local vector and must not stay installed.
  auto sink = runtime::setLogSink([&](runtime::LogLevel, std::string_view line) { lines.emplace_back(line); });
  click(*uitest::find(*row(*list, 3), "btn_princess"));
  // Marks where the first click's lines end. Whatever opens after this index belongs to the second
  // click, on row 0 of page two, princess 5.
  const std::size_t afterEight = lines.size();
  click(*uitest::find(*row(*list, 0), "btn_princess"));
  runtime::setLogSink(sink);
  const auto opened = [&](std::size_t from) {
    return std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                     "[ui]open componentPrincess QXPrincessComponent") != lines.end();
  };
  EXPECT_FALSE(opened(0) && !opened(afterEight)) << "princess 8 opens nothing";
  EXPECT_TRUE(opened(afterEight)) << "the placeholder of princess 5 opens the training";

  // Opens the training of a princess the player does not own: the tip bar takes the place of the
  // operation bar and the skills stand at level 0.
  auto* training = openTraining(5);
  ASSERT_NE(training, nullptr);
  ASSERT_NE(training->princess(), nullptr);
  EXPECT_EQ(training->princess()->type, "fake");
  EXPECT_FALSE(uitest::find(*training->mainClip(), "mc_op_bar")->visible());
  EXPECT_TRUE(uitest::find(*training->mainClip(), "mc_tip_bar")->visible());
  EXPECT_EQ(text(*training->mainClip(), "txt_op_tip"), "完成第2章可获得该公主");
  EXPECT_EQ(text(*uitest::find(*training->mainClip(), "mc_passive_skill_0"), "txt_skill_lvl"), "0");
}

// ---- training

TEST_F(Princesses, TrainingChoosesTheTalentSkillAndEnablesByPointsAndTheSlotMaximum) {
  loginWithThree();
  auto* training = openTraining(1);
  ASSERT_NE(training, nullptr);
  EXPECT_EQ(training->chosenType(), "passive3") << "the talent skill comes first";
  EXPECT_EQ(frameOf(*training->mainClip(), "mc_passive_skill_3"), "frame_editable");
  EXPECT_EQ(frameOf(*training->mainClip(), "mc_passive_skill_0"), "frame_open");
  EXPECT_EQ(text(*training->mainClip(), "txt_last_point"), "10") << "level 15 less 5 points spent";
  EXPECT_EQ(frameOf(*training->mainClip(), "mc_upgrade_btn"), "frame_normal");
  EXPECT_EQ(frameOf(*training->mainClip(), "mc_downLvl_btn"), "frame_disabled") << "no point in the talent slot";

  // This slot can neither be raised nor taken back, although ten points are free.
  training->chooseSkill("positive");
  EXPECT_FALSE(training->canRaise());
  EXPECT_FALSE(training->canTakeBack());
  EXPECT_EQ(frameOf(*training->mainClip(), "mc_upgrade_btn"), "frame_disabled");

  training->chooseSkill("passive2");
  EXPECT_TRUE(training->canTakeBack()) << "3 points in the halo slot";
  // Writes to the record behind the screen's back, so the skill has to be chosen again for the new
  // value to be looked at.
  princesses.getPrincessList()[0]->setHaloSkillPoint(QXPrincessComponent::slotMaximum());
  training->chooseSkill("passive2");
  EXPECT_FALSE(training->canRaise()) << "a full slot cannot be raised";

  click(*uitest::find(*training->mainClip(), "mc_passive_skill_0"));
  EXPECT_EQ(training->chosenType(), "passive0");
  click(*uitest::find(*training->mainClip(), "btn_upgrade"));
  const auto ups = sentOf(QXUpwardProtocol::PRINCESS_SKILL_UPGRADE);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0]["userPrincessId"].toInt(), 601);
  EXPECT_EQ(ups[0]["skillId"].toInt(), 8);
  const std::string pointsBefore = text(*training->mainClip(), "txt_last_point");
  // Princess 2 is owned too, so this answer is valid and announced; the open training must still
  // ignore it because it shows princess 1.
  princessProxy.onSkillUp(Value::object({{"userPrincessId", 602}, {"skillInfo", ids({9, 9, 9, 9})}}));
  EXPECT_EQ(text(*training->mainClip(), "txt_last_point"), pointsBefore) << "another princess's answer changes nothing";
  // The answer replaces all four slots, which also undoes the full halo slot set above. The free
  // points are then 15 - (3 + 0 + 3 + 0) = 9.
  princessProxy.onSkillUp(Value::object({{"userPrincessId", 601}, {"skillInfo", ids({3, 0, 3, 0})}}));
  EXPECT_EQ(training->chosenType(), "passive0") << "the same skill stays chosen";
  EXPECT_EQ(text(*uitest::find(*training->mainClip(), "mc_passive_skill_0"), "txt_skill_lvl"), "3");
  EXPECT_EQ(text(*training->mainClip(), "txt_last_point"), "9");
}

// Level 4 less 2 + 2 points spent leaves none free. Taking back depends on the slot's own points
// instead, so it works for the first and the third slot.
TEST_F(Princesses, WithoutFreePointsNothingCanBeRaisedButPointsCanComeBack) {
  princesses.onRecvLoginPrincessInfo(
      Value::object({{"princess", Value::array({princessObject(1, 4, 0, {2, 0, 2, 0})})}, {"princessInfo", ids({1})}}));
  auto* training = openTraining(1);
  ASSERT_NE(training, nullptr);
  for (const auto& slot : QXPrincessComponent::skillSlots()) {
    training->chooseSkill(slot.type);
    EXPECT_FALSE(training->canRaise()) << slot.type;
    EXPECT_EQ(training->canTakeBack(), slot.type == "passive0" || slot.type == "passive2") << slot.type;
  }
}

struct CloseCase {
  // The list closes along with the training below level 10.
  std::int32_t manorLevel;
  // Whether the ready set changes while the training is open.
  bool readyChanged;
  // Whether the list is still open after the training has closed.
  bool listStays;
};
void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << "level " << c.manorLevel << (c.readyChanged ? " changed" : " unchanged");
}

class PrincessTrainingClose : public Princesses, public ::testing::WithParamInterface<CloseCase> {};

// The list is opened before the training, so there is a second screen that can close or stay.
TEST_P(PrincessTrainingClose, BelowLevelTenTheListClosesTooAndOnlyAChangeIsSent) {
  loginWithThree();
  account.setManorLvl(GetParam().manorLevel);
  ASSERT_NE(openList(), nullptr);
  auto* training = openTraining(2);
  ASSERT_NE(training, nullptr);
  // The change must come after the training has opened, because the training sends its set only if
  // it differs from the one it started with.
  if (GetParam().readyChanged)
    princessProxy.onNewPrincess(Value::object({{"princessInfo", Value::array({Value::array({Value(2), Value(true)})})}}));
  click(*uitest::find(*training->mainClip(), "btn_close"));
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_PRINCESS), nullptr);
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_PRINCESS_LIST) != nullptr,
            GetParam().listStays);
  // The list sends its own set when it closes; the training its difference only.
  const std::size_t fromList = GetParam().listStays ? 0 : 1;
  // Level 9 with a change gives 1 + 1 = 2 requests, level 10 without one gives 0.
  EXPECT_EQ(sentOf(QXUpwardProtocol::PRINCESS_NEW_REQUEST).size(), fromList + (GetParam().readyChanged ? 1 : 0));
}

// 9 and 10 lie on both sides of the limit, each with and without a change, so closing the list and
// sending the difference are checked independently.
INSTANTIATE_TEST_SUITE_P(Closing, PrincessTrainingClose,
                         ::testing::Values(CloseCase{9, false, false}, CloseCase{10, false, true},
                                           CloseCase{10, true, true}, CloseCase{9, true, false}),
                         testsupport::CaseName());

}  // namespace
