/*
 * Drives the arena feature from server reply to screen, without a server or real waiting. Replies
 * go through the function manager into the arena manager, which updates the account and opens or
 * refreshes screens; clicks go the other way and end up as requests recorded in the fixture's sent
 * list. Tests of the replay script skip the screens and build it straight from report rows and hit
 * points, then check event times in milliseconds. Screen tests rely on the fixture's order:
 * templates, skins and records are in place before a reply arrives, and screens are closed before
 * the records they use are destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "battle/objects/BitmapDataFactory.h"
#include "battle/objects/BmdLoader.h"
#include "battle/objects/QXNumberAnimation.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionManager.h"
#include "core/IUserInfoSource.h"
#include "core/QXGlobaldef.h"
#include "core/QXLocalCacheUtil.h"
#include "enum/GoldConsumptionType.h"
#include "templates/QXGlobalFunction.h"
#include "ui/QXGoldCommonUtil.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/adventure/PkReplayScript.h"
#include "features/adventure/PkReplayWatch.h"
#include "features/adventure/QXArenaInfoManager.h"
#include "features/adventure/QXBattleReportInfo.h"
#include "features/adventure/QXUserClassInfo.h"
#include "features/adventure/screens/ArenaScreenClasses.h"
#include "features/adventure/screens/QXArenaComponent.h"
#include "features/adventure/screens/QXEliteComponent.h"
#include "features/adventure/screens/QXPKComponent.h"
#include "features/adventure/screens/QXPKPrincessInfo.h"
#include "features/adventure/screens/QXPKRewardComponent.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Clip.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"

namespace {

using namespace mainscenetest;
using runtime::display::Node;
using ReplayKind = PkReplayScript::Kind;
using Side = PkReplayScript::Side;

// Builds one opponent entry as it appears in sportsList or eliteList. Two fields are derived so
// that callers need not pass them: with the default lvl 10 the fightCapacity is 1000, and
// worshipCount equals the rank.
Value defier(const char* id, const char* name, std::int32_t rank, std::int32_t target, std::int32_t lvl = 10) {
  return Value::object({{"userId", id}, {"name", name}, {"rank", rank}, {"targetId", target}, {"lvl", lvl},
                        {"fightCapacity", lvl * 100}, {"worshipCount", rank}});
}

// Builds one warrior of a challenge reply. A robState of 1 makes the manager leave the warrior out
// of the player's line-up.
Value arenaWarrior(std::int32_t uid, std::int32_t hp, std::int32_t robState = 0, const char* name = "") {
  Value w = Value::object({{"robState", robState}, {"lvl", 5}, {"userWarriorId", uid}, {"warriorId", 10001}, {"totalHP", hp},
                           {"current_skin", 1}});
  // Without a name the field is absent from the object, not present as an empty text.
  if (*name != '\0') w.set("warriorName", name);
  return w;
}

// Positions matter here, since report rows are read by index: user, 501, hit code, damage, result,
// win count. A result of 1 marks the blow as a kill; the user is the one who strikes, not the one
// struck.
Value row(const char* user, std::int32_t code, std::int32_t damage, std::int32_t result = 0, std::int32_t winNum = 0) {
  return Value::array({user, 501, code, damage, result, winNum});
}

// Passes the rows through the same parser that the short-row check uses, so script tests start
// from wire-shaped values and not from hand-filled structs.
std::vector<QXBattleReportInfo> rows(std::initializer_list<Value> wire) {
  std::vector<QXBattleReportInfo> out;
  for (const Value& r : wire) out.push_back(QXBattleReportInfo::createBattleReportObj(r));
  return out;
}

// Copies out the events of one kind in script order, so index 0 is the earliest of that kind. The
// result is empty when there is none, so callers check its size before indexing.
std::vector<PkReplayScript::Event> ofKind(const PkReplayScript& script, ReplayKind kind) {
  std::vector<PkReplayScript::Event> out;
  for (const auto& e : script.events)
    if (e.kind == kind) out.push_back(e);
  return out;
}

// The first value is the cut-scene length, which delays the first step-in to 480 ms. The second is
// the length of a fall, which delays what follows a kill by another 480 ms.
const PkReplayScript::Timing kTiming{480, 480};

// Enough gold for every spend here.
class RichPlayer final : public IUserInfoSource {
 public:
  // This source serves the gold confirmation; the account's own gold and manor level, which the
  // screen tests change, are separate values.
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return 12; }
  std::int32_t gold() const override { return 1000; }
};

// ---- the manager and the screens

class Arena : public MainSceneFixture {
 protected:
  // By the time the body runs, the members declared at the end of the class exist, so their
  // addresses can be handed to the manager and the screens here.
  Arena() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.giftLoader, "gift_info.txt");
    table(r.areanRewardLoader, "arena_award.txt");
    table(r.warriorLoader, "warrior_info.txt");
    r.localMessageLoader = std::make_shared<QXTextLoader<QXLocalMessage>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/local_message/local-message-zh-cn.txt")}, [] {});
    // Requests are recorded instead of sent. Tests read the list by index, so they clear it when
    // earlier requests would shift the positions.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    QXProxyTimerManager::init(loop);  // the replay's rising texts
    for (const char* skin : {"ArenaPanel", "elitePanel", "pkPanel", "pkReward"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    // Each row names a zip written by the loop above, so a further screen skin needs an entry in
    // both places.
    setPreloadRows("ArenaPanel\tArenaPanel.zip\t1\t2\nelitePanel\telitePanel.zip\t1\t2\npkPanel\tpkPanel.zip\t1\t2\n"
                   "pkReward\tpkReward.zip\t1\t2\n");
    // This id decides which side is the player's: report rows, list entries and robbery pushes
    // carrying "me" are matched against it.
    account.userId = "me";
    // The markup in the name is deliberate test data: it must come out escaped on screen, as
    // &lt;i&gt;, and not be applied as formatting.
    account.setUserName("<i>我</i>");
    arena.setRecords(&account, &classInfo);
    // The screens get plain pointers to the account, the manager and the class info, so these must
    // outlive each open screen. The destructor closes the screens in its body, which runs before
    // the members are destroyed.
    ArenaScreenClasses::registerAll({&account, &arena, &classInfo});
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
  }
  ~Arena() override {
    QXCompomentManager::closeAll();
    QXPlayerWaitWin::close();  // its timer must go before the loop
    settle();
    // The source is installed globally and would otherwise carry over into the next test.
    IUserInfoSource::install(nullptr);
  }
  // Gold spends of the kind run without asking.
  static void spendWithoutAsking(std::string_view kind) {
    // Must run before the click under test, because the click looks up both the gold source and
    // the stored choice.
    IUserInfoSource::install(std::make_shared<RichPlayer>());
    QXGoldConsumTip tip = QXGlobalFunction::goldConsumTips(kind);
    tip.isNotPrompt = true;
    // The choice is stored under the tip's own name, so it covers this kind of spend and leaves
    // others asking.
    QXSession::localCache()->setData(tip.name, tip.toValue());
  }

  // Delivers a server message by dispatching on the id's decimal text, then settles so that
  // screens it opens can be looked up at once. Any registered id works, including an upward one,
  // which is how the worship answer arrives.
  void reply(std::int32_t id, Value body) {
    body.set("result", 888);
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  Value show(std::int32_t rank = 120, Value list = Value()) {
    // An omitted list is undefined and gets three default entries with the player in the middle.
    // An explicitly passed empty array is not undefined and stays empty.
    if (list.isUndefined())
      list = Value::array({defier("a", "甲", 118, 11), defier("me", "我", rank, 12), defier("b", "<b>乙</b>", 121, 13)});
    return Value::object({{"sportsList", list}, {"rank", rank}, {"sportAwardId", 0}, {"winCount", 4}, {"robTime", 0},
                          {"robWarriorId", 0}, {"whoRobIam", ""}, {"stageNum", 0}});
  }
  // Gives a borrowed pointer, or null when the component is not an arena screen; the cast passes
  // null through, so tests assert on the result before using it.
  QXArenaComponent* arenaScreen() {
    return dynamic_cast<QXArenaComponent*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_ARENA).get());
  }
  template <class T>
  T* openScreen(std::string_view id) {
    return dynamic_cast<T*>(QXCompomentManager::getComponentById(id).get());
  }
  // Clicks a button inside a named part of the screen, or anywhere in it when the parent is empty.
  // The parent matters for list rows, since their buttons share names such as btn_fight. A failed
  // assertion here returns from this helper alone; the calling test goes on.
  void press(QXComponent& screen, std::string_view parent, std::string_view button) {
    Node* within = parent.empty() ? screen.mainClip().get() : uitest::find(*screen.mainClip(), parent);
    ASSERT_NE(within, nullptr) << parent;
    Node* control = uitest::find(*within, button);
    ASSERT_NE(control, nullptr) << button;
    UiFixture::click(*control);
    settle();
  }
  // A full challenge reply around the given report. Of the player's two warriors, 502 is marked
  // robbed, so one is left to fight the single opponent with 100 hit points. The outcome goes out
  // as isRob and selects the reward: 1 leads to gift 7101, 2 to gift 7103 with the notice about
  // the lost warrior.
  Value challengeReply(Value report, std::int32_t outcome = 1) {
    return Value::object({{"sportsCd", 300}, {"sportsBuyCount", 1}, {"sportsCount", 3}, {"gold", 77},
                          {"warrior", Value::array({arenaWarrior(501, 100), arenaWarrior(502, 100, 1)})},
                          {"tagwarrior", Value::array({arenaWarrior(9001, 100, 0, "弓手")})},
                          {"princess", Value::array({})}, {"tagprincess", Value::array({})},
                          {"battle_report", report}, {"battle_win_uid", "me"}, {"myTargetId", 12}, {"defierTargetId", 11},
                          {"winCount", 5}, {"isRob", outcome}, {"robWarriorName", "<b>小红帽</b>"}, {"robUserName", "甲"}});
  }

  QXUserClassInfo classInfo;
  QXArenaInfoManager arena;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// ---- report texts and the replay's script

TEST_F(Arena, HitCodesGiveTheirNumberAndWordTexts) {
  struct Case {
    std::int32_t code;
    std::string number, word;
  };
  const std::string close = "</B></font>";
  // Codes 1 and 2 give a number without a word, 3 gives a word without a number, and 4 to 6 give
  // both. Code 7 stands for an unknown code, which gives two empty texts and not a fallback style.
  const Case cases[] = {
      {1, "<font color='#cd0405' size='16' face='宋体'><B>42" + close, ""},
      {2, "<font color='#e6e02f' size='16' face='宋体'><B>42" + close, ""},
      {3, "", "<font color='#33ff66' size='18' face='宋体'><B>闪避" + close},
      {4, "<font color='#e6e02f' size='18' face='宋体'><B>42" + close, "<font color='#e6e02f' size='18' face='宋体'><B>暴击" + close},
      {5, "<font color='#FFFF00' size='18' face='宋体'><B>42" + close, "<font color='#FFFF00' size='18' face='宋体'><B>击晕" + close},
      {6, "<font color='#cd0405' size='18' face='宋体'><B>42" + close, "<font color='#cd0405' size='18' face='宋体'><B>秒杀" + close},
      {7, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(QXBattleReportInfo::getNumberHurt(c.code, 42), c.number);
    EXPECT_EQ(QXBattleReportInfo::getBattleReportEffect(c.code), c.word);
  }
  // The row holds the user alone, so the hit code is past its end.
  const auto shortRow = QXBattleReportInfo::createBattleReportObj(Value::array({"u"}));
  EXPECT_EQ(shortRow.userId, "u");
  EXPECT_EQ(shortRow.type, 0) << "a short row reads its missing values as 0";
}

TEST_F(Arena, TextsRiseOnTheSidesTheirCodesName) {
  // The player (me) hurts, dodges, crits; the opponent hurts.
  const auto script = PkReplayScript::build(rows({row("me", 1, 10), row("me", 3, 0), row("me", 2, 20), row("you", 1, 5)}),
                                            {100}, {1000}, "me", kTiming);
  // Each report row gives one Row event, so the indices below follow the report. The side is that
  // of the warrior struck: Right for the player's blows, Left for the opponent's. The 1000 hit
  // points keep the opponent standing throughout.
  const auto shown = ofKind(script, ReplayKind::Row);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].side, Side::Right);
  EXPECT_TRUE(shown[0].leftText.empty());
  EXPECT_NE(shown[0].rightText.find(">10<"), std::string::npos);
  EXPECT_NE(shown[1].leftText.find("闪避"), std::string::npos) << "a dodge: the word on the actor's side";
  EXPECT_TRUE(shown[1].rightText.empty()) << "and no number";
  EXPECT_TRUE(shown[2].leftText.empty()) << "code 2: no word";
  EXPECT_NE(shown[2].rightText.find(">20<"), std::string::npos);
  EXPECT_EQ(shown[3].side, Side::Left);
  EXPECT_NE(shown[3].leftText.find(">5<"), std::string::npos);
}

TEST_F(Arena, TimingOfTheExchangesRowsFallsAndTheEnd) {
  // Two warriors a side; the player kills both of the opponent's.
  const auto script = PkReplayScript::build(rows({row("me", 1, 50), row("me", 1, 60, 1, 0), row("me", 1, 80, 1, 2)}), {100, 100},
                                            {100, 80}, "me", kTiming);
  // The opening has two step-ins, and the third belongs to the opponent's second warrior. With 100
  // and 80 hit points, the blows of 50 and 60 fell the first and the blow of 80 fells the second.
  const auto steps = ofKind(script, ReplayKind::StepIn);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].atMs, 480);
  EXPECT_EQ(steps[0].durationMs, PkReplayScript::FIRST_STEP_IN_MS);
  EXPECT_EQ(steps[1].durationMs, PkReplayScript::STEP_IN_MS);
  const auto exchanges = ofKind(script, ReplayKind::Exchange);
  ASSERT_EQ(exchanges.size(), 2u);
  // The cut-scene ends at 480 and the opponent needs 1000 ms to arrive, giving 1480. Rows then
  // follow 300 ms apart, the first one 300 ms after the exchange starts: 1780 and 2080.
  EXPECT_EQ(exchanges[0].atMs, 1480) << "the first exchange on the opponent's arrival";
  const auto shown = ofKind(script, ReplayKind::Row);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].atMs, 1780);
  EXPECT_EQ(shown[1].atMs, 2080);
  EXPECT_TRUE(shown[1].kill);
  EXPECT_EQ(shown[1].winNum, 1) << "a win count of 0 shows as 1";
  EXPECT_EQ(steps[2].atMs, 2080 + 480) << "the next warrior steps in when the fall has ended";
  EXPECT_EQ(steps[2].side, Side::Right);
  EXPECT_EQ(steps[2].index, 1);
  // The fall ends at 2080 + 480 = 2560, the step-in takes 1000 ms more, and the remaining row
  // follows 300 ms after that, at 3860.
  EXPECT_EQ(exchanges[1].atMs, 2560 + 1000);
  EXPECT_EQ(shown[2].atMs, 3860);
  const auto end = ofKind(script, ReplayKind::End);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].atMs, 3860 + 480) << "the last fall ends the replay";
  // The end falls at 4340, so the reward comes at 5340.
  EXPECT_EQ(ofKind(script, ReplayKind::Reward)[0].atMs, end[0].atMs + 1000);
}

TEST_F(Arena, BarsDrainInThreeStepsAKillInSevenAndAnOverkillNearlyEmpty) {
  struct Case {
    const char* name;
    std::int32_t damage, result;
    std::size_t steps;
    double lastWidth;
  };
  // A full bar is 211 wide. A blow of 50 against 100 hit points leaves half, 105.5; an exact kill
  // leaves 0. The overkill ends at about 0.042, which is not exactly 0 but under the 0.05 bound
  // checked after the loop.
  const Case cases[] = {
      {"hit", 50, 0, 3, 105.5},
      {"kill of what is left", 100, 1, 7, 0},
      {"overkill", 500, 1, 7, 211.0 / 5040},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto script = PkReplayScript::build(rows({row("me", 1, c.damage, c.result)}), {100}, {100}, "me", kTiming);
    const auto drains = ofKind(script, ReplayKind::Drain);
    // Asserted, not merely expected, because the next lines index the second and last drain.
    ASSERT_EQ(drains.size(), c.steps);
    EXPECT_EQ(drains[1].atMs - drains[0].atMs, PkReplayScript::DRAIN_STEP_MS);
    EXPECT_NEAR(drains.back().width, c.lastWidth, 1e-9);
  }
  const auto overkill = PkReplayScript::build(rows({row("me", 1, 500, 1)}), {100}, {100}, "me", kTiming);
  EXPECT_LT(ofKind(overkill, ReplayKind::Drain).back().width, 0.05);
  // A second blow on a warrior with no hit points left: no division by 0, the bar empties.
  const auto again = PkReplayScript::build(rows({row("me", 1, 100), row("me", 1, 30)}), {100}, {100}, "me", kTiming);
  // A width that is not a number fails this comparison too, so a division of 0 by 0 would be
  // caught as well as a negative width.
  for (const auto& e : ofKind(again, ReplayKind::Drain)) EXPECT_GE(e.width, 0);
  EXPECT_NEAR(ofKind(again, ReplayKind::Drain).back().width, 0, 1e-9);
}

TEST_F(Arena, ReportsThatDoNotEndOnTheLastKillStillEnd) {
  struct Case {
    const char* name;
    std::vector<QXBattleReportInfo> report;
    std::vector<std::int32_t> right;
    std::int64_t endMs;
  };
  // Times start from the first exchange at 1480. An empty report still waits one row interval,
  // ending at 1780. Two rows play at 1780 and 2080 and the end comes an interval later, at 2380.
  // In the last case the kill at 1780 plus the fall gives 2260, and the row left over adds no
  // time.
  const Case cases[] = {
      {"empty", {}, {100}, 1480 + 300},
      {"ends on a row that kills nobody", rows({row("me", 1, 10), row("you", 1, 10)}), {100}, 1480 + 900},
      {"rows left when a side has nobody to step in", rows({row("me", 1, 100, 1), row("me", 1, 10)}), {100}, 1480 + 300 + 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto script = PkReplayScript::build(c.report, {100}, c.right, "me", kTiming);
    const auto end = ofKind(script, ReplayKind::End);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].atMs, c.endMs);
    // The reward must follow the end even here, as it is what leads the player out of the replay.
    EXPECT_EQ(script.events.back().kind, ReplayKind::Reward);
  }
}

TEST_F(Arena, TheShowReplyKeepsOneRecordATargetAndOpensTheScreen) {
  reply(QXDownwardProtocol::SPORTS_SHOW,
        show(120, Value::array({defier("a", "甲", 118, 11), defier("a2", "乙", 117, 11, 30), defier("me", "我", 120, 12)})));
  const auto& list = arena.getDefyList();
  // Three entries arrive but two share target 11, so they merge into the first one's place in the
  // list.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "甲") << "the earlier entry's name";
  EXPECT_EQ(list[0].rank, 117) << "the later entry's values";
  EXPECT_EQ(list[0].lvl, 30);
  EXPECT_EQ(account.winCount, 4);
  auto* screen = arenaScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(QXSession::isRefreshAreanData());
  EXPECT_EQ(screen->stageNum(), 1) << "stage 0 is stage 1";
  Node& view = *screen->mainClip();
  EXPECT_EQ(text(view, "txt_my_rank"), "120");
  // Rank 120: the band 101-1000 (gift 7105: honour 30, silver 1000, fragments 5), no reward pending.
  EXPECT_EQ(screen->shownGiftId(), 7105);
  EXPECT_EQ(text(view, "txt_silver"), "1000");
  EXPECT_EQ(frameOf(view, "mc_reward"), "frame_disabled");
  // The own row: no buttons, the disabled status.
  Node* own = uitest::find(view, "mc_item_1");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(frameOf(*own, "mc_status"), "frame_disabled");
  EXPECT_FALSE(uitest::find(*own, "btn_fight")->visible());
  EXPECT_TRUE(uitest::find(*uitest::find(view, "mc_item_0"), "btn_fight")->visible());
  // The merged list has two entries, so the third row has nothing to show and is hidden.
  EXPECT_FALSE(uitest::find(view, "mc_item_2")->visible());

  // A pending reward: its own gift's amounts; a later show refreshes the open screen's list.
  Value again = show(118, Value::array({defier("x", "<b>丙</b>", 9, 21), defier("me", "我", 118, 12)}));
  // The pending gift takes precedence over the rank's band: rank 118 lies in the same band as 120,
  // yet the silver changes from 1000 to 3000.
  again.set("sportAwardId", 7104);
  again.set("robTime", 50);  // the open screen keeps its notice as it was
  reply(QXDownwardProtocol::SPORTS_SHOW, again);
  EXPECT_EQ(arenaScreen(), screen);
  EXPECT_EQ(text(view, "txt_my_rank"), "118");
  EXPECT_EQ(text(view, "txt_silver"), "3000");
  EXPECT_EQ(frameOf(view, "mc_reward"), "frame_normal");
  // The outer bold tags are the screen's own formatting; the ones from the player's name are
  // escaped.
  EXPECT_EQ(text(*uitest::find(view, "mc_item_0"), "txt_name"), "<b>&lt;b&gt;丙&lt;/b&gt;</b>");
  EXPECT_FALSE(screen->robberyShown());
  EXPECT_EQ(QXArenaComponent::rewardTip(7104), (std::vector<std::string>{"银币3000", "装备碎片10", "荣誉60"}));
}

TEST_F(Arena, RankDigitsUseTheClipsOfTheirLength) {
  using F = std::array<std::string, 4>;
  const std::string d = "frame_default";
  // One digit uses the last clip and two digits use the middle pair, which keeps them centred, so
  // 42 leaves the last clip at its default. Three digits fill the last three clips and four fill
  // them all.
  EXPECT_EQ(QXArenaComponent::rankDigitFrames(7), (F{d, d, d, "frame_7"}));
  EXPECT_EQ(QXArenaComponent::rankDigitFrames(42), (F{d, "frame_4", "frame_2", d}));
  EXPECT_EQ(QXArenaComponent::rankDigitFrames(305), (F{d, "frame_3", "frame_0", "frame_5"}));
  EXPECT_EQ(QXArenaComponent::rankDigitFrames(1234), (F{"frame_1", "frame_2", "frame_3", "frame_4"}));
  EXPECT_EQ(QXEliteComponent::rankDigitFrames(10), (std::pair<std::string, std::string>{"frame_1", "frame_0"}));
  // The elite list has two clips and fills them from the left, so a single digit goes in the
  // first, unlike in the arena.
  EXPECT_EQ(QXEliteComponent::rankDigitFrames(3), (std::pair<std::string, std::string>{"frame_3", "frame_default"}));
}

TEST_F(Arena, ChallengesAreCheckedThenTheReplyCountsAndOpensTheReplay) {
  reply(QXDownwardProtocol::SPORTS_SHOW, show());
  auto* screen = arenaScreen();
  ASSERT_NE(screen, nullptr);
  // Each condition is set up on its own so that the refusal has one cause: first the cool-down,
  // then the used challenges, which reach the limit at 10.
  account.areanCd = 20;
  press(*screen, "mc_item_0", "btn_fight");
  EXPECT_TRUE(sent.empty()) << "cooling down";
  account.areanCd = 0;
  account.defyCount = 10;
  press(*screen, "mc_item_0", "btn_pk");
  EXPECT_TRUE(sent.empty()) << "no challenges left";
  account.defyCount = 2;
  press(*screen, "mc_item_0", "btn_fight");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::SPORTS_CHALLENGE);
  EXPECT_EQ(sent[0].second["targetId"].toInt(), 11);
  EXPECT_EQ(sent[0].second["targetUserId"].toText(), "a");
  // The opponent's level is kept at the moment of the challenge; 10 is the default level of the
  // entries.
  EXPECT_EQ(arena.defierLvl, 10);

  // One critical blow of 100 kills the opponent's single warrior, which makes this the shortest
  // report that ends on a kill.
  reply(QXDownwardProtocol::SPORTS_CHALLENGE, challengeReply(Value::array({row("me", 4, 100, 1, 0)})));
  EXPECT_EQ(account.areanCd, 300);
  // Counts and gold are taken over from the reply as they are, not added to the old values:
  // defyCount goes from 2 to 3 because sportsCount is 3.
  EXPECT_EQ(account.buyDefyCount, 1);
  EXPECT_EQ(account.defyCount, 3);
  EXPECT_EQ(account.gold(), 77);
  EXPECT_EQ(account.winCount, 5);
  EXPECT_EQ(arena.getMyWarriorList().size(), 1u) << "a robbed arenaWarrior (robState 1) stays out";
  EXPECT_EQ(arena.getRightWarriorDieCount(), 1);
  auto* replay = openScreen<QXPKComponent>(ComponentType::COMPONENT_PK);
  ASSERT_NE(replay, nullptr);
  ASSERT_TRUE(replay->script().has_value());
  EXPECT_EQ(text(*replay->mainClip(), "txt_rank"), "<b><font color='#dddddd'>&lt;i&gt;我&lt;/i&gt;</font></b>");
  EXPECT_FALSE(uitest::find(*replay->mainClip(), "mc_over")->visible()) << "VIP 0 at manor level 12";

  // The replay plays to its end; the reward popup comes 1000 ms later.
  for (int i = 0; i < 200 && !openScreen<QXPKRewardComponent>(ComponentType::COMPONENT_PK_REWARD); ++i) frames(5);
  EXPECT_TRUE(replay->ended());
  // Reaching the end means that each event was played, the final reward included.
  EXPECT_EQ(replay->played(), replay->script()->events.size());
  auto* reward = openScreen<QXPKRewardComponent>(ComponentType::COMPONENT_PK_REWARD);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->giftId(), 7101);
  EXPECT_FALSE(uitest::find(*reward->mainClip(), "txt_deflower")->visible());
  // The list still holds the challenge request, which would shift the positions checked below.
  sent.clear();
  press(*reward, "", "btn_close");
  ASSERT_EQ(sent.size(), 2u);
  // The order matters: the result is reported first, then the list is requested anew, so the show
  // reply can reflect the fight.
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::SPORTS_RESULT);
  EXPECT_EQ(sent[1].first, QXUpwardProtocol::SPORTS_SHOW);
  // The popup's close button takes the replay down with it but leaves the arena screen. The
  // pointers to both closed screens should not be used from here on.
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_PK));
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_PK_REWARD));
  EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_ARENA));
}

TEST_F(Arena, TheEndButtonShowsFromManorTwentyAndSkipsToTheReward) {
  // Must be set before the reply, since the replay screen opens while the reply is handled.
  account.setManorLvl(20);
  reply(QXDownwardProtocol::SPORTS_CHALLENGE,
        challengeReply(Value::array({row("me", 1, 10), row("a", 1, 10), row("me", 1, 95, 1, 1)}), 2));
  auto* replay = openScreen<QXPKComponent>(ComponentType::COMPONENT_PK);
  ASSERT_NE(replay, nullptr);
  EXPECT_TRUE(uitest::find(*replay->mainClip(), "mc_over")->visible());
  press(*replay, "", "btn_over");
  EXPECT_TRUE(replay->ended());
  EXPECT_EQ(frameOf(*replay->mainClip(), "mc_over"), "frame_disabled");
  // At 40 ms a frame this is 1040 ms, just past the 1000 ms between the end and the reward.
  frames(26);
  auto* reward = openScreen<QXPKRewardComponent>(ComponentType::COMPONENT_PK_REWARD);
  ASSERT_NE(reward, nullptr);
  // Outcome 2 leads to this gift and to the notice below, with the warrior's name escaped inside
  // the coloured text.
  EXPECT_EQ(reward->giftId(), 7103);
  EXPECT_EQ(text(*reward->mainClip(), "txt_deflower"),
            "你的勇士<font color='#1BB44D'>&lt;b&gt;小红帽&lt;/b&gt;</font>被对手抢走了");
}

TEST_F(Arena, AnUnpacedWatchSeesTheScriptAndEachEventPlayedInOrder) {
  // The manager keeps a pointer to this local, and the callbacks refer to the local lists, so the
  // watch has to be detached before the test returns.
  PkReplayWatch watch;
  watch.unpaced = true;
  std::vector<std::string> script, played;
  watch.onScript = [&](const PkReplayScript& s, PkReplayScript::Timing timing) {
    script = s.lines();
    EXPECT_GT(timing.cutsceneMs, 0) << "the skin's cut-scene length";
  };
  watch.onPlayed = [&](std::size_t index, const PkReplayScript::Event& e) {
    // The index has to equal the number of events seen so far, so a skipped, repeated or reordered
    // event fails at once.
    EXPECT_EQ(index, played.size());
    played.push_back(PkReplayScript::line(e));
  };
  // Has to come before the reply, because the script is built when the challenge opens the replay.
  arena.watchReplays(&watch);
  reply(QXDownwardProtocol::SPORTS_CHALLENGE,
        challengeReply(Value::array({row("me", 1, 10), row("a", 1, 5), row("me", 1, 95, 1, 1)})));
  // Without a script the comparison of the two lists below would pass with both empty.
  ASSERT_FALSE(script.empty());
  // Paced, this report plays for some 4 s; unpaced each event waits a millisecond at most.
  loop.advance(static_cast<double>(script.size()) + 1);
  settle();
  EXPECT_EQ(played, script);
  // The texts still rising: the player's side 66 px left of the centre mark, the opponent's 40 px right of it.
  auto* replay = openScreen<QXPKComponent>(ComponentType::COMPONENT_PK);
  ASSERT_NE(replay, nullptr);
  const auto* layer = dynamic_cast<const runtime::display::Group*>(uitest::find(*replay->mainClip(), "mc_number_anim"));
  ASSERT_NE(layer, nullptr);
  std::vector<double> xs;
  for (std::size_t i = 0; i < layer->numChildren(); ++i)
    if (dynamic_cast<const QXNumberAnimation*>(layer->childAt(i)) != nullptr) xs.push_back(layer->childAt(i)->x());
  // Code 1 gives a number and no word, so three rows give three texts, each on the side struck:
  // opponent, player, opponent.
  EXPECT_EQ(xs, (std::vector<double>{40, -66, 40}));
  EXPECT_NE(openScreen<QXPKRewardComponent>(ComponentType::COMPONENT_PK_REWARD), nullptr);
  arena.watchReplays(nullptr);
}

TEST_F(Arena, PrincessFiguresStandThenOneSideTakesTheSkillPosesEveryFourSeconds) {
  // These tables are needed by this test alone. They must be loaded before the challenge reply,
  // when the replay screen looks up the princess images.
  auto& r = *QXTemplateDataManager::instance();
  table(r.princessLoader, "princess_info.txt");
  r.directoryVersionLoader = std::make_shared<QXTextLoader<QXDirectoryVersionTemplate>>(
      tables::TableBytes{"id\turl\tversion\nmovie\t\t1\nprincessImage\t\t1\n"}, nullptr);
  // Both image ids point to the same zip, so one skin serves the figures of either princess kind.
  r.princessImageSourceLoader = std::make_shared<QXTextLoader<QXPrincessImageSourceTemplate>>(
      tables::TableBytes{"id\turl\tdirVersion\tversion\n6001\tprincessSkills.zip\t\t1\n6002\tprincessSkills.zip\t\t1\n"},
      nullptr);
  writeSkin("princessSkills.zip", testsupport::sourceFile("content/bundles/princessSkills.json"));
  const auto princess = [](std::int32_t kind) {
    return Value::object({{"princessId", kind}, {"userPrincessId", kind}, {"lvl", 5}, {"impression", 10}});
  };
  Value challenge = challengeReply(Value::array({row("me", 1, 10), row("me", 1, 10), row("me", 1, 10), row("me", 1, 95, 1, 1)}));
  // Two princesses against one, so that an unused slot on the opponent's side is covered too.
  challenge.set("princess", Value::array({princess(1), princess(2)}));
  challenge.set("tagprincess", Value::array({princess(1)}));
  reply(QXDownwardProtocol::SPORTS_CHALLENGE, challenge);
  auto* replay = openScreen<QXPKComponent>(ComponentType::COMPONENT_PK);
  ASSERT_NE(replay, nullptr);
  frames(1);
  settle();
  // The figure in a slot: the pose clip alone in the holder (scaled 0.65), its gravity point (24, 64) on the holder's (30, 88).
  const auto figure = [&](const char* list, int slot) -> const Node* {
    const auto* holder = dynamic_cast<const runtime::display::Group*>(
        uitest::find(*uitest::find(*uitest::find(*replay->mainClip(), list), "mc_princess_" + std::to_string(slot)), "mc_princessImage"));
    if (holder == nullptr || holder->numChildren() != 1) return nullptr;
    EXPECT_DOUBLE_EQ(holder->scaleX(), QXPKPrincessInfo::FIGURE_SCALE);
    return holder->childAt(0);
  };
  for (const auto& [list, slot] : {std::pair{"mc_princessList_0", 0}, {"mc_princessList_0", 1}, {"mc_princessList_1", 0}}) {
    const Node* shown = figure(list, slot);
    ASSERT_NE(shown, nullptr) << list << " " << slot;
    EXPECT_EQ(shown->name(), "mc_stand");
    // The position is the holder's point minus the clip's gravity point: 30 - 24 = 6 across and 88
    // - 64 = 24 down.
    EXPECT_DOUBLE_EQ(shown->x(), 6);
    EXPECT_DOUBLE_EQ(shown->y(), 24);
  }
  EXPECT_FALSE(uitest::find(*uitest::find(*replay->mainClip(), "mc_princessList_1"), "mc_princess_1")->visible())
      << "one princess, one figure";

  // The pose timer starts with the first step-in (after the cut-scene) and first clears the flag: skillGrop2.
  const auto& princesses = *replay->princesses();
  // Steps one frame at a time to stop as close as possible to the first played event, from which
  // the pose interval counts. The bound of 200 keeps a replay that fails to start from hanging the
  // test.
  for (int i = 0; i < 200 && replay->played() == 0; ++i) frames(1);
  // Dividing by 40 turns milliseconds into frames. Stopping two frames early shows that the flag
  // has not changed yet; the three frames that follow then cross the tick.
  frames(QXPKComponent::POSE_MS / 40 - 2);
  settle();
  EXPECT_TRUE(replay->changeSkill()) << "no pose tick yet";
  frames(3);
  settle();
  EXPECT_FALSE(replay->changeSkill());
  // Which side acts is not fixed, so it is read from the poses, and the checks below are phrased
  // for the acting and the resting side.
  const bool leftActs = princesses.poses(true) == QXPKPrincessInfo::skillGrop2;
  EXPECT_EQ(princesses.poses(leftActs), QXPKPrincessInfo::skillGrop2) << "one side takes the poses";
  EXPECT_EQ(princesses.poses(!leftActs), QXPKPrincessInfo::STANDING) << "the other side stands";
  const char* acting = leftActs ? "mc_princessList_0" : "mc_princessList_1";
  ASSERT_NE(figure(acting, 0), nullptr);
  // The figure is looked up again, because a new pose puts another clip into the holder.
  EXPECT_EQ(figure(acting, 0)->name(), "mc_initiativeSkill");
  frames(QXPKComponent::POSE_MS / 40);
  settle();
  EXPECT_TRUE(replay->changeSkill());
  // The acting side may differ from the previous tick, so either one is accepted.
  EXPECT_TRUE(princesses.poses(true) == QXPKPrincessInfo::skillGrop1 || princesses.poses(false) == QXPKPrincessInfo::skillGrop1);
}

TEST_F(Arena, RobberyNoticesFollowThePushButNotOwnRobberies) {
  // Supplies the picture for warrior 10001; without it the notice would have no head image to
  // compare.
  addShared(R"({"classes": [{"name": "warriorsImages_10001", "kind": "picture", "size": [40, 40], "color": "#d04040"}]})");
  Value opened = show();
  opened.set("robTime", 60);
  opened.set("whoRobIam", "<b>贼</b>");
  reply(QXDownwardProtocol::SPORTS_SHOW, opened);
  auto* screen = arenaScreen();
  ASSERT_NE(screen, nullptr);
  // Here the robbery is already in the reply that opens the screen. A show reply to an open screen
  // leaves the notice alone, so later changes come through the push.
  EXPECT_TRUE(screen->robberyShown());
  EXPECT_EQ(text(*screen->mainClip(), "txt_tip"), "你的勇士被&lt;b&gt;贼&lt;/b&gt;抢走了，倒计时结束后归还");
  reply(QXDownwardProtocol::SEND_BATTLE_REPORT,
        Value::object({{"robTime", 30}, {"robWarriorId", 10001}, {"whoRobIam", "丁"}, {"whoRobIam_Id", "d"}}));
  // The push replaces the robber's name in a notice that is already showing.
  EXPECT_TRUE(screen->robberyShown());
  EXPECT_EQ(text(*screen->mainClip(), "txt_tip"), "你的勇士被丁抢走了，倒计时结束后归还");
  // The robbed kind's head picture (warrior 10001: assets 10001) in the notice.
  const auto* head = dynamic_cast<const runtime::display::Group*>(uitest::find(*screen->mainClip(), "loader_warrior_head"));
  ASSERT_NE(head, nullptr);
  // The picture loader is looked for as the last child, on top of whatever the skin itself places
  // in the head clip; an empty clip gives null.
  const auto* holder = head->numChildren() > 0 ? dynamic_cast<const BmdLoader*>(head->childAt(head->numChildren() - 1)) : nullptr;
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->bmd(), BitmapDataFactory::getBitmapDataByType("warriorsImages", "10001"));
  // Needed beside the comparison above, which would also hold if both bitmaps were missing.
  EXPECT_NE(holder->bmd(), nullptr);
  // The robber is recognised by whoRobIam_Id, not by the name, and the hidden notice overrides the
  // positive robTime.
  reply(QXDownwardProtocol::SEND_BATTLE_REPORT,
        Value::object({{"robTime", 30}, {"robWarriorId", 10001}, {"whoRobIam", "我"}, {"whoRobIam_Id", "me"}}));
  EXPECT_FALSE(screen->robberyShown()) << "a push naming the player as the robber shows nothing";
}

TEST_F(Arena, BuyingAsksForGoldFirstAndThenRefusesAtTheLimit) {
  reply(QXDownwardProtocol::SPORTS_SHOW, show());
  auto* screen = arenaScreen();
  ASSERT_NE(screen, nullptr);
  // With the confirmation answered beforehand, a click runs straight through to the limit check
  // and, if that passes, to the request.
  spendWithoutAsking(GoldConsumptionType::ADD_DEFIER_COUNT);
  account.buyDefyCount = 1;  // the limit at VIP 0: one
  press(*screen, "", "btn_add_fight_count");
  EXPECT_EQ(text(*screen->mainClip(), "txt_figth_cost"), "4") << "the cost is shown again on the click";
  // An empty list shows that the limit is enforced before sending, though the player has already
  // agreed to pay.
  EXPECT_TRUE(sent.empty()) << "refused after the confirmation";
  account.buyDefyCount = 0;
  press(*screen, "", "btn_add_fight_count");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::SPORTS_BUY_COUNT);
  reply(QXDownwardProtocol::SPORTS_BUY_COUNT, Value::object({{"sportsCd", 0}, {"sportsBuyCount", 1}, {"sportsCount", -1}, {"gold", 98}}));
  // A used count of -1 stands for a bought challenge not yet spent: 10 - (-1) = 11 left.
  EXPECT_EQ(text(*screen->mainClip(), "txt_fight_count"), "11") << "bought challenges net the used count";
  // The cool-down cleared: the can-fight mark shows, the reward amounts stay.
  account.areanCd = 120;
  // The same message can also carry a running cool-down, and the can-fight mark must follow it
  // even though challenges are left.
  reply(QXDownwardProtocol::SPORTS_BUY_COUNT, Value::object({{"sportsCd", 120}, {"sportsBuyCount", 1}, {"sportsCount", -1}, {"gold", 98}}));
  EXPECT_FALSE(uitest::find(*screen->mainClip(), "mc_can_fight")->visible());
  reply(QXDownwardProtocol::SPORTS_CD, Value::object({{"sportsCd", 0}, {"sportsBuyCount", 1}, {"sportsCount", -1}, {"gold", 90}}));
  EXPECT_TRUE(uitest::find(*screen->mainClip(), "mc_can_fight")->visible());
  EXPECT_FALSE(uitest::find(*screen->mainClip(), "mc_cool_time")->visible());
  // The cool-down reply carries no reward fields, so the amount for rank 120 has to survive the
  // refresh.
  EXPECT_EQ(text(*screen->mainClip(), "txt_silver"), "1000");
}

TEST_F(Arena, EliteRowsAndWorship) {
  // The entries arrive as ranks 2, 10, 1 to show that the screen does not rely on the order sent.
  reply(QXDownwardProtocol::AREAN_ELITE,
        Value::object({{"eliteList", Value::array({defier("e2", "二", 2, 2), defier("e10", "十", 10, 10), defier("e1", "一", 1, 1)})},
                       {"isWorship", false}}));
  auto* elite = openScreen<QXEliteComponent>(ComponentType::COMPONENT_ELITE);
  ASSERT_NE(elite, nullptr);
  Node& view = *elite->mainClip();
  EXPECT_EQ(text(*uitest::find(view, "mc_top_0"), "txt_name"), "一") << "sorted by rank";
  // Rank 10 is in the third row, and its second digit clip shows the 0.
  EXPECT_EQ(frameOf(*uitest::find(view, "mc_top_2"), "mc_rank_1"), "frame_0");
  EXPECT_FALSE(uitest::find(view, "mc_top_3")->visible());
  EXPECT_EQ(frameOf(*uitest::find(view, "mc_top_0"), "mc_gift"), "frame_normal");
  press(*elite, "mc_top_1", "btn_gift");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::WORSHIP_PLAYER);
  // The request names the user in the sorted row, so pressing row 1 must give e2, although e2 came
  // first in the reply.
  EXPECT_EQ(sent[0].second["user_id"].toText(), "e2");
  reply(QXUpwardProtocol::WORSHIP_PLAYER,
        Value::object({{"isWorship", true}, {"honourPoint", 77}, {"addhonour", 10},
                       {"eliteList", Value::array({defier("e1", "一", 1, 1), defier("e2", "二", 2, 2)})}}));
  // The new total replaces the old one; addhonour is not added on top, which would give 87.
  EXPECT_EQ(classInfo.honourPoint, 77);
  EXPECT_TRUE(arena.worshipped());
  EXPECT_FALSE(uitest::find(view, "mc_top_2")->visible()) << "the rows follow the new list";
  // Worshipping once disables the gift in each remaining row, not just in the one pressed.
  for (const char* r : {"mc_top_0", "mc_top_1"}) EXPECT_EQ(frameOf(*uitest::find(view, r), "mc_gift"), "frame_disabled") << r;
  // An empty list must clear the earlier entries rather than be ignored as missing data.
  reply(QXDownwardProtocol::AREAN_ELITE, Value::object({{"eliteList", Value::array({})}, {"isWorship", true}}));
  EXPECT_TRUE(arena.eliteList().empty());
}

}  // namespace
