/*
 * Tests two popup screens from the end of a battle: the auto-fight cartoon and the team wait. The
 * cartoon must send its end key once, whether its clip plays through or its skin fails to load,
 * and then be gone from the component manager. It must also move in front of a reward screen that
 * was opened later. The wait screen closes on a click, and closing it again changes nothing.
 */
#include <gtest/gtest.h>

#include "battle/module/QXAutoFightCartoonComponent.h"
#include "battle/module/QXWaitBattleOverComponent.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "runtime/display/Clip.h"
#include "tests/battle/BattlePanelFixture.h"
#include "ui/QXBaseComponent.h"

namespace {

using runtime::amf::Value;

// Stands in for the battle-reward screen, which the cartoon must cover.
class RewardStandIn : public QXBaseComponent {
 public:
  // Uses the wait panel's skin, as only its place on the layer matters here.
  RewardStandIn() {
    setAssetId("WaitBattleOverPanel");
    setAssetName("WaitBattleOverPanel");
  }
};

class AutoFightCartoon : public paneltest::BattlePanelFixture {
 protected:
  std::shared_ptr<QXAutoFightCartoonComponent> openCartoon() {
    return openScreen<QXAutoFightCartoonComponent>(ComponentType::COMPONENT_AUTO_FIGHT_CARTOON_PANEL, Value::null(),
                                                   QXCompomentManager::LAYER_POPUP);
  }
};

TEST_F(AutoFightCartoon, TheEndKeyRunsOnceAtTheLastFrameAndTheCartoonCloses) {
  // Counting starts before the cartoon opens, so that no early end key is missed.
  const auto ended = count(QXGlobaldef::AUTO_FIGHT_CARTOON_END);
  auto cartoon = openCartoon();
  ASSERT_NE(cartoon->cartoonMC(), nullptr);
  // Holding the clip keeps it alive for the checks after the cartoon has closed.
  const auto clip = cartoon->cartoonMC();
  EXPECT_EQ(clip->currentFrameLabel(), QXAutoFightCartoonComponent::START_LABEL);
  clickNamed(*cartoon, "cartoonMC");  // clicks do nothing
  // The clip starts on frame 1: with 50 frames, 48 steps reach frame 49, and the one step further
  // down reaches the last.
  frames(clip->totalFrames() - 2);
  EXPECT_EQ(*ended, 0);
  EXPECT_TRUE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_AUTO_FIGHT_CARTOON_PANEL));
  frames(1);
  EXPECT_EQ(*ended, 1);
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_AUTO_FIGHT_CARTOON_PANEL));
  EXPECT_EQ(clip->currentFrame(), 1);  // back at the start, stopped
  EXPECT_FALSE(clip->isPlaying());
  // Two more full lengths would show a clip that still runs and ends again.
  frames(clip->totalFrames() * 2);
  EXPECT_EQ(*ended, 1);
}

TEST_F(AutoFightCartoon, TheCartoonEndsUpInFrontOfARewardScreenOpenedAfterIt) {
  // Both on one layer, the reward screen above, until the cartoon's skin is in.
  auto cartoon = std::dynamic_pointer_cast<QXAutoFightCartoonComponent>(QXCompomentManager::open(
      ComponentType::COMPONENT_AUTO_FIGHT_CARTOON_PANEL, [] { return QXComponent::create<QXAutoFightCartoonComponent>(); },
      Value::null(), true, QXCompomentManager::LAYER_POPUP, false));
  // Opened before settle(), while the cartoon still waits for its skin, so the order on the layer
  // is the order of opening.
  auto reward = QXCompomentManager::open(
      ComponentType::COMPONENT_BATTLE_REWARD, [] { return QXComponent::create<RewardStandIn>(); }, Value::null(), true,
      QXCompomentManager::LAYER_POPUP, false);
  // Child indexes can be compared only under one parent; the higher one is drawn in front.
  ASSERT_EQ(cartoon->parent(), reward->parent());
  const auto& layer = *cartoon->parent();
  EXPECT_LT(layer.childIndex(*cartoon), layer.childIndex(*reward));
  settle();
  ASSERT_TRUE(cartoon->isLoadComplete());
  EXPECT_GT(layer.childIndex(*cartoon), layer.childIndex(*reward));
}

TEST_F(AutoFightCartoon, ASkinThatCannotLoadStillEndsTheWait) {
  // Must come before the opening, so that the cartoon's load already meets the missing archive.
  // Without an end key here, whoever waits for the cartoon would wait forever.
  setPreloadRows("RandomAdventureSubPanel\tmissing.zip\t1\t2\n");
  const auto ended = count(QXGlobaldef::AUTO_FIGHT_CARTOON_END);
  openCartoon();
  settle();
  EXPECT_EQ(*ended, 1);
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_AUTO_FIGHT_CARTOON_PANEL));
}

TEST_F(AutoFightCartoon, AClickClosesTheTeamWaitAndALaterCloseDoesNothing) {
  auto wait = openScreen<QXWaitBattleOverComponent>(ComponentType::COMPONENT_WAIT_BATTLE_OVER, Value::null(),
                                                    QXCompomentManager::LAYER_POPUP);
  ASSERT_TRUE(wait->isLoadComplete());
  clickNamed(*wait, "lbl_wait");
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_WAIT_BATTLE_OVER));
  // The component is already gone, so this close finds nothing to remove.
  QXCompomentManager::close(ComponentType::COMPONENT_WAIT_BATTLE_OVER);
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_WAIT_BATTLE_OVER));
}

}  // namespace
