/*
 * Plays the boss event from opening the screen to claiming the award. Screens open through the
 * HUD, taps go to named controls, and server replies are handed straight to the function
 * registered under the message id. Those replies change the record in BeatBossInfoManager, which
 * the title menu also reads through a pointer. The fixture puts the tables, skins, account and
 * screen classes in place before a screen opens and sets the clock to 12:10, inside the window.
 * Results are read back from texts, frame labels, sent ids, captured log lines and two counters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "battle/module/BattleSession.h"
#include "core/QXCountDownTimer.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXTraceGameUi.h"
#include "enum/ComponentType.h"
#include "features/account/hud/HudMenu.h"
#include "features/account/hud/TitleMenu.h"
#include "features/adventure/BeatBossInfoManager.h"
#include "features/adventure/screens/BossScreenClasses.h"
#include "features/adventure/screens/QXDailyActAwardListComponent.h"
#include "features/adventure/screens/QXDailyHurtListComponent.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Clip.h"
#include "templates/BossRandAwardTemplate.h"
#include "templates/QXMonsterTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "tests/support/ServerClock.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGameUi.h"
#include "ui/QXGoldCommonUtil.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using runtime::display::Node;
using Up = QXUpwardProtocol;

// 2014-01-17 in Asia/Shanghai (the pinned zone of ServerClock) at H:M.
std::int64_t at(int hour, int minute) { return 1389888000000 + (hour * 60 + minute) * 60'000LL; }

// The boss screens over their shipped skins, with one boss window 12:00-13:00 and the content's award brackets.
class WorldBoss : public MainSceneFixture {
 protected:
  WorldBoss() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.bossRandAwardLoader, "boss_rank_award.txt");
    table(r.monsterLoader, "monster_info.txt");
    // A single activity row with id 1, so the window is the same whatever the shipped content
    // says. The 5001 in value_b is the tollgate that the first test expects once the screen is
    // open.
    r.dailyActivityLoader = std::make_shared<QXTextLoader<QXDailyActivityTemplate>>(
        tables::TableBytes{"id\tname\tdescription\teveryday_start\teveryday_end\tvalue_a\tvalue_b\n"
                           "1\t魔王来袭\t正午的树精\t12:00\t13:00\t13003\t5001\n"},
        [] {});
    // Keeps the message ids and drops the bodies; the tests compare which requests went out and in
    // what order.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value&) { sent.push_back(id); });
    // A skin name serves three times: for the JSON source, for the zip written here and for the
    // preload row below. A further screen needs an entry in both places.
    for (const char* skin : {"BeatBossPanel", "DailyHurtListPanel", "DailyAwardQueryPanel", "DailyBossResultPanel"})
      writeSkin(std::string(skin) + ".zip", testsupport::sourceFile(std::string("content/bundles/") + skin + ".json"));
    setPreloadRows(
        "BeatBossPanel\tBeatBossPanel.zip\t1\t2\nDailyHurtListPanel\tDailyHurtListPanel.zip\t1\t2\n"
        "DailyAwardQueryPanel\tDailyAwardQueryPanel.zip\t1\t2\nDailyBossResultPanel\tDailyBossResultPanel.zip\t1\t2\n");
    boss.setAccount(&account);
    // Instead of changing the scene, the two roads count their calls: the first is taken into the
    // battle, the second back to the main scene.
    boss.setRoads({[this](std::any) { ++battles; }, [this] { ++mains; }});
    BossScreenClasses::registerAll({&account, &boss});
    QXCoreServices::installUi(std::make_shared<QXGameUi>(std::make_shared<QXTraceGameUi>()));
    QXCountDownTimer::init(loop);
    time.set(at(12, 10));
    account.setManorLvl(40);
    account.setGold(500);
    // The previous sink is returned and kept, because this one writes into a member and must not
    // stay installed once the fixture is gone.
    sink = runtime::setLogSink([this](runtime::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  // The destructor body runs before the members are destroyed, so no log line can reach lines
  // after its end.
  ~WorldBoss() override { runtime::setLogSink(sink); }

  // Takes the place of a server answer: sets the result code 888, runs the function registered
  // under the id's decimal text, then lets the follow-up work settle. Callers give just the fields
  // that matter to them.
  void reply(std::int32_t id, Value body = Value::object()) {
    body.set("result", Value(888));
    QXFunctionManager::instance().executeFunction(std::to_string(id), body);
    settle();
  }
  // Settles before the lookup so that a screen whose loading is still pending can be found. The
  // plain pointer does not own the screen; after a reply or tap that closes it, look it up again
  // by id.
  QXComponent* open(std::string_view id, std::string_view cls, Value data = Value::null()) {
    HudMenu::openScreen(id, cls, data);
    settle();
    return QXCompomentManager::getComponentById(id).get();
  }
  // The 1 in the array matches the id of the sole activity row.
  QXComponent* openBoss() { return open(ComponentType::COMPONENT_DAILY_BEAT_BOSS, "QXDailyBeatBossComponent", Value::array({Value(1)})); }
  Node& named(QXComponent& screen, std::string_view name) {
    Node* node = uitest::find(screen, name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  // The state is read from the frame label alone: any label other than frame_normal counts as
  // disabled.
  bool enabled(QXComponent& screen, std::string_view control) { return frameOf(screen, control) == "frame_normal"; }
  // Matches part of a line, so a tag such as "[alert]" is enough to find a message.
  bool logged(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [text](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  testsupport::ServerClock time;
  BeatBossInfoManager boss;
  // Request ids in sending order; tests clear it before the tap they want to judge.
  std::vector<std::int32_t> sent;
  std::vector<std::string> lines;
  runtime::LogSink sink;
  int battles = 0;
  int mains = 0;
};

TEST_F(WorldBoss, TheScreenWaitsForTheInfoThenEnablesByTheCoolDownAndTheInspires) {
  QXComponent* screen = openBoss();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(BattleSession::currentTollgate(), 5001);
  EXPECT_EQ(text(*screen, "txt_title"), "魔王来袭");
  EXPECT_EQ(text(*screen, "txt_boss_name"), "树精");
  // Together with the later 40 at three inspires, this fits a cost of 10 × (count + 1): 10 × 1 =
  // 10 and 10 × 4 = 40. The tips follow 10% an inspire, so 3 gives 30% and 10 gives 100%.
  EXPECT_EQ(text(*screen, "txt_courage_cost"), "10");
  EXPECT_EQ(text(*screen, "txt_acce_cost"), "20");
  for (const char* control : {"mc_courage", "btn_accelerate", "mc_start"}) EXPECT_FALSE(enabled(*screen, control)) << control;
  EXPECT_EQ(text(*screen, "txt_cd"), "00:00:00");
  EXPECT_EQ(sent, (std::vector<std::int32_t>{Up::BOSS_BATTLE_INFO}));

  // No cool-down: start on, clearing off, the count-down text stays at zero.
  reply(Up::BOSS_BATTLE_INFO, Value::object({{"battleCd", 0}, {"inspireCount", 3}}));
  EXPECT_TRUE(enabled(*screen, "mc_start"));
  EXPECT_FALSE(enabled(*screen, "btn_accelerate"));
  EXPECT_TRUE(enabled(*screen, "mc_courage"));
  EXPECT_EQ(text(*screen, "txt_tips"), "勇士伤害+30%");
  EXPECT_EQ(text(*screen, "txt_courage_cost"), "40");
  // Lets some frames pass, as a timer started at zero would show itself by changing the text.
  frames(10);
  EXPECT_EQ(text(*screen, "txt_cd"), "00:00:00");

  // A cool-down counts on the screen; clearing it enables start at once, whatever its battleCd says.
  reply(Up::BOSS_BATTLE_INFO, Value::object({{"battleCd", 90}, {"inspireCount", 3}}));
  EXPECT_FALSE(enabled(*screen, "mc_start"));
  EXPECT_TRUE(enabled(*screen, "btn_accelerate"));
  // Thirty frames take one second off the 90: 89 s reads 00:01:29.
  frames(30);
  EXPECT_EQ(text(*screen, "txt_cd"), "00:01:29");
  reply(Up::CLEAR_BOSS_BATTLE_CD, Value::object({{"gold", 480}, {"battleCd", 77}}));
  EXPECT_EQ(boss.cdTimer()->interval(), 0);
  EXPECT_TRUE(enabled(*screen, "mc_start"));
  EXPECT_FALSE(enabled(*screen, "btn_accelerate"));
  EXPECT_EQ(text(*screen, "txt_cd"), "00:00:00");
  // The reply's gold is the new total and not a price: the 500 of the fixture becomes 480 here and
  // 400 after the inspire.
  EXPECT_EQ(account.gold(), 480);

  // The tenth inspire disables the control.
  reply(Up::BOSS_BATTLE_BUY_INSPIRE, Value::object({{"gold", 400}, {"inspireCount", 10}}));
  EXPECT_FALSE(enabled(*screen, "mc_courage"));
  EXPECT_EQ(text(*screen, "txt_tips"), "勇士伤害+100%");
  EXPECT_EQ(account.gold(), 400);
}

TEST_F(WorldBoss, StartAndClearingAreJudgedByTheWindowAtTheTap) {
  struct Case {
    int hour, minute;
    bool sends;
  };
  // 600 s before the window, inside it, after it on a screen left open.
  for (const Case c : {Case{11, 55, false}, Case{12, 30, true}, Case{13, 5, false}}) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    // The clock goes back to 12:10 before opening, so the passes differ just in the time of the
    // tap.
    time.set(at(12, 10));
    QXComponent* screen = openBoss();
    ASSERT_NE(screen, nullptr);
    reply(Up::BOSS_BATTLE_INFO, Value::object({{"battleCd", 0}, {"inspireCount", 0}}));
    // Drops the info request sent on opening; the comparison below expects the start request to
    // stand alone.
    sent.clear();
    lines.clear();
    time.set(at(c.hour, c.minute));
    click(named(*screen, "btn_start"));
    EXPECT_EQ(sent == std::vector<std::int32_t>{Up::BOSS_BATTLE_START}, c.sends);
    EXPECT_EQ(logged("[ui]warn 抱歉，驱魔之战活动尚未开始，请耐心等待！"), !c.sends);
    // Clearing outside the window does nothing at all, not even the gold question.
    reply(Up::BOSS_BATTLE_INFO, Value::object({{"battleCd", 50}, {"inspireCount", 0}}));
    sent.clear();
    click(named(*screen, "btn_accelerate"));
    // Inside the window the tap reaches the gold question (here its recharge form: no gold source).
    EXPECT_EQ(logged("[alert]"), c.sends);
    QXGoldCommonUtil::diposeCallBack();
    // Closed before the next pass, which opens a screen under the same id.
    QXCompomentManager::close(ComponentType::COMPONENT_DAILY_BEAT_BOSS);
    settle();
  }
}

TEST_F(WorldBoss, TheEightMessagesChangeTheRecordAndLeadThroughTheFight) {
  std::vector<std::string> heard;
  // A registration is identified by the fixture and the address of the key's characters. The same
  // pair has to be built again at the end to remove it.
  for (const auto key : {BeatBossInfoManager::BOSS_FORCE_END, BeatBossInfoManager::RANK_LIST_COMPLETE})
    QXFunctionManager::instance().registerFunction(key, QXFunctionId{this, key.data()},
                                                   [&heard, key](const QXFunctionArgs&) { heard.emplace_back(key); });
  QXFunctionManager::instance().registerFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXFunctionId{this, &heard},
                                                 [&heard](const QXFunctionArgs& args) {
                                                   heard.push_back("sync " + args.get<Value>(0)["gold"].toText());
                                                 });
  boss.onRecvLoginInfo(Value::object({{"bossAwardState", 0}}));
  EXPECT_EQ(boss.fightInfo.awardState, 0);
  ASSERT_NE(openBoss(), nullptr);
  // The start reply does three things at once: fills the record, closes the boss screen and takes
  // the battle road.
  reply(Up::BOSS_BATTLE_START, Value::object({{"manorLvlAvg", 37}, {"battleCount", 4}}));
  EXPECT_EQ(boss.fightInfo.manorLvlAvg, 37);
  EXPECT_EQ(boss.fightInfo.battleCount, 4);
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_DAILY_BEAT_BOSS), nullptr);
  EXPECT_EQ(battles, 1);
  reply(Up::BOSS_BATTLE_COMPEL_END_COMMAND, Value::object());
  EXPECT_EQ(heard, (std::vector<std::string>{"bossForceEnd"}));

  // The end reply opens the result over the battle; a lost fight shows the token's second frame.
  reply(Up::BOSS_BATTLE_END, Value::object({{"battleCd", 300}, {"battleCount", 5}, {"inspireCount", 0},
                                            {"hurtValue", 12345}, {"battleState", false}}));
  EXPECT_EQ(boss.fightInfo.battleCD, 300);
  EXPECT_EQ(boss.fightInfo.battleCount, 5);
  auto result = QXCompomentManager::getComponentById(ComponentType::COMPONENT_DAILY_BOSS_RESULT);
  ASSERT_NE(result, nullptr);
  settle();
  auto* token = dynamic_cast<Clip*>(uitest::find(*result, "mc_token"));
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->currentFrame(), 2);
  EXPECT_EQ(text(*result, "txt_damage"), "12345");
  // The level shown is the account's 40, not the average of 37 from the start reply.
  EXPECT_EQ(text(*result, "txt_lvl"), "40");
  click(named(*result, "btn_quit"));
  EXPECT_EQ(mains, 1);
  EXPECT_EQ(QXCompomentManager::getComponentById(ComponentType::COMPONENT_DAILY_BOSS_RESULT), nullptr);

  // The ranking of three rows: rows 3 to 9 hidden, names as plain text, no place of one's own.
  QXComponent* list = open(ComponentType::COMPONENT_DAILY_HURT_LIST, "QXDailyHurtListComponent");
  ASSERT_NE(list, nullptr);
  // Before the ranking arrives the place reads 0; a reply with myRank 0 turns it into the text for
  // having no place.
  EXPECT_EQ(text(*list, "txt_my_rank"), "0");
  Value rows = Value::array({});
  for (const char* name : {"甲", "<b>乙</b>", "丙"})
    rows.push(Value::object({{"userName", name}, {"hurtValue", 900}, {"userId", "x"}}));
  reply(Up::BOSS_RANK_LIST, Value::object({{"bossRankArr", rows}, {"myHurt", 0}, {"myRank", 0}, {"isActive", true}}));
  ASSERT_TRUE(boss.fightInfo.hurtInfoList);
  EXPECT_EQ(boss.fightInfo.hurtInfoList->size(), 3U);
  for (int i = 0; i < QXDailyHurtListComponent::ROWS; ++i)
    EXPECT_EQ(named(*list, "mc_item_" + std::to_string(i)).visible(), i < 3) << i;
  // The name is looked up within the row's own group; index 1 is the second row, whose name
  // carries markup that must show unchanged.
  auto* second = dynamic_cast<runtime::display::Group*>(&named(*list, "mc_item_1"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(text(*second, "txt_name"), "<b>乙</b>");
  EXPECT_EQ(text(*list, "txt_my_rank"), "暂无排名");
  EXPECT_EQ(heard.back(), "rankListComplete");

  // The award: its state, then the reward sync with the whole reply.
  reply(Up::BOSS_FIGHT_AWARD, Value::object({{"bossAwardState", 1}, {"gold", 900}}));
  EXPECT_EQ(boss.fightInfo.awardState, 1);
  EXPECT_EQ(heard.back(), "sync 900");
  // The registered functions hold a reference to the local heard, so they must be gone before the
  // test returns.
  for (const auto key : {BeatBossInfoManager::BOSS_FORCE_END, BeatBossInfoManager::RANK_LIST_COMPLETE})
    QXFunctionManager::instance().removeFunction(key, QXFunctionId{this, key.data()});
  QXFunctionManager::instance().removeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, QXFunctionId{this, &heard});
}

TEST_F(WorldBoss, TheAwardListShowsOneBracketARankAndNothingWithoutARow) {
  // Awards at manor level 40 in the order of RANKS. The second and third are equal because those
  // two ranks show the same award.
  const std::vector<std::string> shipped{"金币×500", "金币×300", "金币×300", "金币×200", "金币×100", "银币×1000"};
  for (std::size_t i = 0; i < shipped.size(); ++i)
    EXPECT_EQ(QXDailyActAwardListComponent::awardText(40, QXDailyActAwardListComponent::RANKS[i]), shipped[i]) << i;
  EXPECT_EQ(QXDailyActAwardListComponent::awardText(101, 1), "") << "no row for that manor level";
  QXComponent* screen = open(ComponentType::COMPONENT_DAILY_TASK_AWARD, "QXDailyActAwardListComponent");
  ASSERT_NE(screen, nullptr);
  // The text fields count from 0, so txt_award_4 holds the fifth entry above, for the account's
  // level 40.
  EXPECT_EQ(text(*screen, "txt_award_4"), "金币×100");
}

TEST_F(WorldBoss, AWindowNearByDoesNotTakeAWaitingAwardAway) {
  boss.onRecvLoginInfo(Value::object({{"bossAwardState", 0}}));
  // The menu keeps a pointer to the live record, which is why the login reply further down changes
  // its answer without a new menu.
  TitleMenu menu(account, [] {}, &boss.fightInfo);
  struct Case {
    int hour, minute;
    TitleMenu::BossState state;
  };
  // Before, within 600 s of the start, inside, and after the window; the award waits throughout.
  for (const Case c : {Case{11, 0, TitleMenu::BOSS_AWARD}, Case{11, 51, TitleMenu::BOSS_ON},
                       Case{12, 30, TitleMenu::BOSS_ON}, Case{13, 1, TitleMenu::BOSS_AWARD}}) {
    time.set(at(c.hour, c.minute));
    EXPECT_EQ(menu.validateBossFightState(), c.state) << c.hour << ":" << c.minute;
  }
  boss.onRecvLoginInfo(Value::object({{"bossAwardState", 1}}));
  // The clock still stands at 13:01, so with the award state at 1 neither reason to show anything
  // is left.
  EXPECT_EQ(menu.validateBossFightState(), TitleMenu::BOSS_NONE);
  // A menu built without a record has no award state to read and answers BOSS_NONE.
  EXPECT_EQ(TitleMenu(account, [] {}).validateBossFightState(), TitleMenu::BOSS_NONE);
}

}  // namespace
