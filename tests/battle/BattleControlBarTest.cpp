// The battle control bar over the shipped HUD skin: the tool bar by manor
// level and replay, the princess-skill group by princesses, cap and gold,
// the 5 s refresh after a launch on the wall clock, the boss bar, the
// followers' start controls, and the picture-quality toggle with its restore.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattleControlBar.h"
#include "battle/module/QXFightPrincessInfoManager.h"
#include "battle/scene/WarriorAttackEffect.h"
#include "core/IUserInfoSource.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXSession.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "tests/battle/AnimationFixture.h"
#include "tests/battle/MapFixture.h"

namespace {

using runtime::amf::Value;
using runtime::display::Clip;
using runtime::display::Group;
using runtime::display::Node;
using runtime::display::Stage;
using runtime::display::StageQuality;

// An account whose values a test can change while the bar is in use. The installed source and the
// fixture share one object, so a write to manor or coins shows at the bar's next read.
struct BarAccount final : IUserInfoSource {
  double userGameRegTime() const override { return 0; }
  std::int32_t manorLvl() const override { return manor; }
  std::int32_t gold() const override { return coins; }
  std::int32_t gameVipLevel() const override { return vip; }
  std::int32_t manor = 12;
  std::int32_t coins = 500;
  std::int32_t vip = 1;
};

class BattleControlBarTest : public battletest::AnimationFixture {
 protected:
  BattleControlBarTest() {
    addClasses(battletest::readSourceFile("content/bundles/battle.json"));
    hud = instance("Battle");
    IUserInfoSource::install(account);
    QXSession::localUserID() = "10001";
    QXSession::isBattleReplay() = false;
  }
  // The bar goes first, while the account, loop and stage it works with still exist. The account
  // source and the replay flag are static and would otherwise carry over into the next test.
  ~BattleControlBarTest() override {
    bar.reset();
    IUserInfoSource::install(nullptr);
    QXSession::isBattleReplay() = false;
  }

  // Stores n princesses under the id that the constructor made the local user, with user ids from
  // 601 and template ids from 1. With n = 0 an empty list is stored.
  void princessesOf(int n) {
    std::vector<Value> list;
    for (int i = 0; i < n; ++i)
      list.push_back(Value::object({{"userPrincessId", Value(601 + i)}, {"princessId", Value(1 + i)}}));
    princesses.addArray("10001", Value::array(list));
  }
  // Builds a bar over the current hud and initializes it; a bar from an earlier round is destroyed
  // by the assignment. Tests that change the hud's parts therefore put a new instance into hud
  // before they call this again.
  BattleControlBar& make() {
    BattleControlBar::Services services;
    services.loop = &loop_;
    services.princesses = &princesses;
    // Stands in for the formula module: it records the name with the first argument, then answers
    // with cap or price. Both are read at the time of the call, so a test can change them after
    // the bar is built.
    services.formulas = [this](std::string_view name, const FormulaArgs& args) {
      calls.push_back(std::string(name) + " " + std::to_string(static_cast<int>(args.begin()->second)));
      return name == "princess_active_skill_num" ? cap : price;
    };
    bar = std::make_unique<BattleControlBar>(std::move(services));
    bar->initialize(stage, hud);
    return *bar;
  }
  // Follows a dotted path from the hud. For "mc_top.mc_toolBar" the first round looks up "mc_top"
  // and keeps "mc_toolBar", and the second finds no dot, takes the rest and ends. A missing child
  // or a node that is not a group gives null, and an empty path gives the hud itself.
  Node* part(std::string_view path) const {
    Node* at = hud.get();
    while (at != nullptr && !path.empty()) {
      const auto dot = path.find('.');
      at = at->asGroup() != nullptr ? at->asGroup()->childByName(path.substr(0, dot)) : nullptr;
      path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return at;
  }
  // The part must exist, as it is dereferenced unchecked. A part that is no clip throws
  // std::bad_cast and fails the test.
  std::string frameOf(std::string_view skill) const {
    return std::string(dynamic_cast<Clip&>(*part("mc_bottom.mc_princess_skill." + std::string(skill))).currentFrameLabel());
  }
  // A missing part also counts as not visible, so a test that needs to tell removed from hidden
  // has to ask part for null.
  bool visible(std::string_view path) const { return part(path) != nullptr && part(path)->visible(); }
  std::string priceText() const {
    return dynamic_cast<runtime::display::TextBox&>(*part("mc_bottom.mc_princess_skill.txt_cost_gold")).text();
  }

  std::shared_ptr<BarAccount> account = std::make_shared<BarAccount>();
  std::shared_ptr<Stage> stage = Stage::make();
  std::shared_ptr<Clip> hud;
  QXFightPrincessInfoManager princesses;
  std::unique_ptr<BattleControlBar> bar;
  std::vector<std::string> calls;
  double cap = 3;
  double price = 40;
};

TEST_F(BattleControlBarTest, TheToolBarShowsFromManorLevelTwoOrInAReplay) {
  struct Case {
    std::int32_t manor;
    bool replay;
    bool shown;
  };
  // Manor levels 1 and 2 mark the limit, and the two replay cases show that a replay overrides it
  // even at level 0.
  for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{1, true, true}, Case{0, true, true}}) {
    SCOPED_TRACE("manor " + std::to_string(c.manor) + (c.replay ? " replay" : ""));
    hud = instance("Battle");
    account->manor = c.manor;
    QXSession::isBattleReplay() = c.replay;
    make().showToolBar();
    bar->updateToolBar();
    EXPECT_EQ(visible("mc_top.mc_toolBar"), c.shown);
    // The exit button stays enabled in every case, also while the tool bar around it is hidden.
    EXPECT_TRUE(QXGlobalFunction::isEnabled(*part("mc_top.mc_toolBar.btn_exitBattle")));
  }
}

TEST_F(BattleControlBarTest, ThePrincessSkillGroupFollowsPrincessesCapAndGold) {
  struct Case {
    const char* name;
    int princesses;
    double cap;
    std::int32_t used;
    std::int32_t gold;
    bool group;
    bool second;
    const char* frame;
  };
  // The cap is checked against the clearings used, the gold against the price of 40, so 39
  // disables the buttons. One princess normally hides the second button, but a cap of 0 is reached
  // at once and shows both in the capped frame. In the first row the last two fields are not
  // checked.
  const Case cases[] = {
      {"no princess", 0, 3, 0, 500, false, true, "frame_normal"},
      {"one princess below the cap", 1, 3, 0, 500, true, false, "frame_normal"},
      {"two princesses", 2, 3, 0, 500, true, true, "frame_normal"},
      {"one princess and a cap of 0", 1, 0, 0, 500, true, true, "frame_max"},
      {"cap reached", 2, 2, 2, 500, true, true, "frame_max"},
      {"gold below the price", 2, 3, 1, 39, true, true, "frame_disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hud = instance("Battle");
    princesses.removeAll();
    princessesOf(c.princesses);
    cap = c.cap;
    account->coins = c.gold;
    // Cleared before the bar is built, so the exact list compared below also shows that neither
    // initialize nor the count setter runs a formula.
    calls.clear();
    make().setPrincessSkillClearCount(c.used);
    bar->updatePrincessSkillStatu();
    EXPECT_EQ(visible("mc_bottom.mc_princess_skill"), c.group);
    if (!c.group) {
      EXPECT_TRUE(calls.empty()) << "nothing is priced without a princess";
      continue;
    }
    // The cap is asked first and the price second, and the price is asked even when the cap is
    // already reached.
    EXPECT_EQ(calls, (std::vector<std::string>{"princess_active_skill_num 1", "princess_active_skill_gold " +
                                                                                std::to_string(c.used)}))
        << "vip_lv is the VIP level, num the clearings used";
    EXPECT_EQ(priceText(), "40") << "the price shows whatever the state";
    EXPECT_TRUE(visible("mc_bottom.mc_princess_skill.mc_skill0"));
    EXPECT_EQ(visible("mc_bottom.mc_princess_skill.mc_skill1"), c.second);
    EXPECT_EQ(frameOf("mc_skill0"), c.frame);
    EXPECT_EQ(frameOf("mc_skill1"), c.frame);
  }
}

TEST_F(BattleControlBarTest, ALaunchDisablesTheButtonsForFiveSecondsOfWallClockThenRefreshes) {
  princessesOf(2);
  make().updatePrincessSkillStatu();
  ASSERT_EQ(frameOf("mc_skill0"), "frame_normal");
  // Pauses the battle clock, so a timer that ran on battle time would never fire in this test. The
  // two advances, 4990 and then 20, step across the 5000 ms limit.
  battleClock().setPause(true);
  bar->updatePrincessSkillBtn();
  EXPECT_EQ(frameOf("mc_skill0"), "frame_disabled");
  EXPECT_EQ(frameOf("mc_skill1"), "frame_disabled");
  loop_.advance(4990);
  EXPECT_EQ(frameOf("mc_skill0"), "frame_disabled") << "the timer counts wall time, paused battle or not";
  loop_.advance(20);
  EXPECT_EQ(frameOf("mc_skill0"), "frame_normal");

  // At the cap a launch shows the cap at once.
  bar->setPrincessSkillClearCount(3);
  bar->updatePrincessSkillBtn();
  EXPECT_EQ(frameOf("mc_skill1"), "frame_max");

  // A timer that fires after dispose, or after the bar is gone, does nothing.
  bar->setPrincessSkillClearCount(0);
  bar->updatePrincessSkillBtn();
  EXPECT_EQ(frameOf("mc_skill1"), "frame_disabled");
  // The timer of the launch above is still pending here. Had it refreshed the buttons, they would
  // be back at normal, since the count is 0 and the gold suffices.
  bar->dispose();
  loop_.advance(5000);
  EXPECT_EQ(frameOf("mc_skill1"), "frame_disabled") << "no refresh after dispose";
  bar->updatePrincessSkillBtn();
  // Destroys the bar right after another launch call. Nothing is compared after the last advance:
  // the point is that the loop can run on without touching the destroyed bar.
  bar.reset();
  loop_.advance(5000);
}

TEST_F(BattleControlBarTest, TheBossBarIsRemovedOutsideBossFightsAndHiddenInThem) {
  make().removeBossMonsterHp();
  EXPECT_EQ(part("mc_top.mc_bossMonsterHP"), nullptr);
  bar->hideBossMonsterHp();  // nothing to hide

  // The removal took the boss bar out of the old hud for good, so the hiding case needs a new
  // instance.
  hud = instance("Battle");
  make().hideBossMonsterHp();
  Node* boss = part("mc_top.mc_bossMonsterHP");
  ASSERT_NE(boss, nullptr);
  EXPECT_FALSE(boss->visible());
  // Hidden is not enough: the bar and its children must also stop taking the pointer.
  EXPECT_FALSE(boss->mouseEnabled());
  EXPECT_FALSE(boss->asGroup()->mouseChildren());
}

TEST_F(BattleControlBarTest, AFollowersStartControlsAreDisabledAndTheGuideAnimationsHidden) {
  make().disableStartButton();
  bar->hideSomeGuideAnimations();
  auto& controls = *part("mc_top.mc_batchControlGroup")->asGroup();
  // The group and its children are switched off separately, and the start button is disabled on
  // top of that.
  EXPECT_FALSE(controls.mouseEnabled());
  EXPECT_FALSE(controls.mouseChildren());
  EXPECT_FALSE(visible("mc_top.mc_batchControlGroup.mc_animation"));
  EXPECT_FALSE(QXGlobalFunction::isEnabled(*part("mc_top.mc_batchControlGroup.btn_startImmediate")));
  for (const char* guide : {"mc_batchNumGuideAnimation", "mc_powerGuideAnimation", "mc_playerHPGuideAnimation"})
    EXPECT_FALSE(visible(std::string("mc_top.") + guide)) << guide;
  EXPECT_FALSE(visible("mc_monsterTip")) << "the monster tip waits for the pointer";
  EXPECT_FALSE(hud->mouseEnabled());
  bar->hide();
  EXPECT_FALSE(hud->visible());
  bar->show();
  EXPECT_TRUE(hud->visible());
}

TEST_F(BattleControlBarTest, TheQualityToggleRunsAtLowAndTheRecordedQualityComesBackAtDispose) {
  // A stage above low: the battle starts at low, the toggle visible at frame 2.
  stage->setQuality(StageQuality::High);
  make();
  auto& toggle = dynamic_cast<Clip&>(*part("mc_top.mc_huazhi"));
  EXPECT_EQ(bar->oldStageQuality(), "high");
  EXPECT_EQ(stage->quality(), StageQuality::Low);
  EXPECT_TRUE(toggle.visible());
  EXPECT_EQ(toggle.currentFrame(), 2);
  // A click goes back to the recorded quality and stops at the toggle.
  bool reachedHud = false;
  const auto listener = hud->on(runtime::display::EventType::Click, [&](runtime::display::Event&) { reachedHud = true; });
  // The hud must be on the stage for the pointer to reach it and for the toggle's bounds to be in
  // stage coordinates. Pressing and releasing at one point 5 units inside the corner makes the
  // click.
  stage->addChild(hud);
  const auto box = toggle.bounds(stage.get());
  stage->pointerMove(box.x + 5, box.y + 5);
  stage->pointerDown(box.x + 5, box.y + 5);
  stage->pointerUp(box.x + 5, box.y + 5);
  EXPECT_EQ(stage->quality(), StageQuality::High);
  EXPECT_EQ(toggle.currentFrame(), 1);
  EXPECT_FALSE(reachedHud) << "the module's click handler never hears the toggle";
  // Goes back to low first, so that dispose really has something to restore; at high the check
  // after it would pass without any work.
  bar->toggleQuality();
  EXPECT_EQ(stage->quality(), StageQuality::Low);
  bar->dispose();
  EXPECT_EQ(stage->quality(), StageQuality::High) << "closing restores the recorded quality whatever the toggle shows";
  EXPECT_EQ(bar->hud(), nullptr);

  // A stage already at low: the toggle is hidden and the battle stays at low.
  hud = instance("Battle");
  stage->setQuality(StageQuality::Low);
  make();
  EXPECT_FALSE(visible("mc_top.mc_huazhi"));
  EXPECT_EQ(stage->quality(), StageQuality::Low);
}

TEST_F(BattleControlBarTest, TheBarOwnsTheComboMeterFromInitializeToDispose) {
  make();
  EXPECT_EQ(WarriorAttackEffect::clip(), part("mc_effect_tip"));
  bar->dispose();
  // The meter's clip is held statically and outlives a bar, so dispose has to clear it, or it
  // would still refer to the closed battle's hud.
  EXPECT_EQ(WarriorAttackEffect::clip(), nullptr);
}

}  // namespace
