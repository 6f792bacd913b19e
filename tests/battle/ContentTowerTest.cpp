// The tower figures, bullets and tower decorations in content/ carry what
// the towers read: both facings, the shoot label and shoot point, the bullet
// clips, the creation, level-up and star-mark clips.
#include <gtest/gtest.h>

#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "tests/battle/MapFixture.h"
#include "tests/battle/TowerFixture.h"

namespace {

// Puts the shared bundle and one tower's bundle on top of the tower fixture, so the towers in
// these tests draw with the art from content/.
class ContentTowerTest : public battletest::TowerFixture {
 protected:
  ContentTowerTest() {
    addClasses(battletest::readSourceFile("content/bundles/common.json"));
    addClasses(battletest::readSourceFile("content/bundles/tower_10001.json"));
  }
};

TEST_F(ContentTowerTest, AContentTowerCreatesShootsAndLevelsUp) {
  auto t = std::make_shared<QXTower>(hooks, "7", nullptr, record(), fightData);
  for (const char* clip : {"s_br", "s_tr", "a_br", "a_tr"}) EXPECT_TRUE(t->getMovie(clip)) << clip;
  t->setPosition(100, 100);
  scene->addSceneObject(t);
  t->initTower();
  // Both child counts below are compared with this one. The star mark takes the place of the
  // creation clip, so the number is the same before and after the stop while the child on top
  // differs.
  const auto before = t->numChildren();
  t->playCreatingAnimation();
  EXPECT_TRUE(t->isCreating());
  EXPECT_EQ(t->numChildren(), before + 1) << "the creation clip on top";
  t->stopCreatingAnimation();
  EXPECT_FALSE(t->isCreating());
  EXPECT_EQ(t->numChildren(), before + 1) << "the creation clip gone, the star mark on top";
  EXPECT_EQ(t->getBattleWarriorInfo()->starLvl(), 1) << "the star mark shows one star";

  // The monster is placed from the gravity point, not from the tower's position: 40 across and 30
  // down make a distance of 50.
  const auto g = t->getGravityPoint(true);
  monster(g.x + 40, g.y + 30, 26);
  t->update(100);
  // The figures are strip clips: the shot leaves on their last frame but one.
  const int release = t->getMovie("a_br")->totalFrames() - 1;
  EXPECT_EQ(t->castingTick(), release);
  EXPECT_TRUE(t->getShootPoint());
  // The cast starts at tick 100 and the shot leaves release ticks later. With a release of 5,
  // ticks 101 to 104 would give no bullet and tick 105 the first one.
  for (int tick = 101; tick < 100 + release; ++tick) t->update(tick);
  EXPECT_TRUE(bullets.empty());
  t->update(100 + release);
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_TRUE(bullets[0]->getMovie("bullet"));
  EXPECT_TRUE(bullets[0]->getMovie("explode"));

  t->setStarLevel(3);
  EXPECT_EQ(t->getBattleWarriorInfo()->starLvl(), 3);
  // The test sets the lock itself. Starting the level-up clip must leave it on, and it has to be
  // off again within the 12 ticks that follow.
  t->setTowerLevelUpLock(true);
  t->playStarLevelUpComplete();
  EXPECT_TRUE(t->towerLevelUpLock());
  ticks(12);
  EXPECT_FALSE(t->towerLevelUpLock());
}

TEST_F(ContentTowerTest, TagsShowExactlyWhileTheTowersOwnEffectHelps) {
  // Stands in for the formulas with plain sums: a speed_add of 5 gives an interval of 950 instead
  // of 1000, and an attack_add of 3 gives 43 instead of 40. It is set before the tower is made,
  // because the first interval is asked for during that step.
  QXRecordFormula::setRunner([](std::string_view name, std::span<const formula::Arg> args) {
    double value = 100;
    for (const auto& a : args) {
      if (name == "warrior_battle_speed" && a.key == "speed_add") value = 1000 - 10 * a.value;
      if (name == "warrior_battle_attack" && a.key == "attack_add") value = 40 + a.value;
    }
    return value;
  });
  auto t = tower(100, 100);
  ASSERT_TRUE(t->speedEffectText()) << "made with the first interval";
  t->showAttackAddEffect();
  ASSERT_TRUE(t->attackEffectText());
  // A tag is due for a positive effect and not for zero or a negative one. The third case mixes
  // the signs, so the two tags have to be decided separately.
  struct Case {
    int speed, attack;
    bool speedTag, attackTag;
  } cases[] = {{0, 0, false, false}, {5, 0, true, false}, {-5, 3, false, true}, {0, -2, false, false}};
  int speedNow = 0, attackNow = 0;
  for (const auto& c : cases) {
    // Effects add up on the tower, so the difference to the last case is passed. Going from speed
    // 5 to -5 adds -10.
    t->addSpeedEffect(c.speed - speedNow);
    t->addAttackEffect(c.attack - attackNow);
    speedNow = c.speed;
    attackNow = c.attack;
    ticks(1);
    EXPECT_EQ(t->speedEffectText()->visible(), c.speedTag) << c.speed;
    EXPECT_EQ(t->attackEffectText()->visible(), c.attackTag) << c.attack;
  }
  t->dispose();
  // The last case left the speed effect at 0 with its tag hidden. An effect of 10 would show the
  // tag if a timer still ran after dispose().
  t->addSpeedEffect(10);
  ticks(2);  // the timers are gone with the tower
  EXPECT_FALSE(t->speedEffectText()->visible());
}

TEST_F(ContentTowerTest, MoveBarRunsEmptyOverTheCoolDownInTrials) {
  // The lambda reads this variable by reference, so changing it moves the time the tower sees
  // without waiting.
  double clockMs = 50000;
  hooks->isTrialsFight = true;
  hooks->nowMs = [&] { return clockMs; };
  auto t = tower(100, 100);
  // Moved 4000 ms ago, with 60 % of the wait left, means a cool-down of 10000 ms. The later step
  // of 6001 ms brings the time passed to 10001, just over the end.
  t->setLastMoveTime(clockMs - 4000);
  t->update(1);
  ASSERT_TRUE(t->moveProgress());
  EXPECT_TRUE(t->moveProgress()->visible());
  const auto* mask = t->moveProgress()->childByName("mc_mask");
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->width(), 24) << "60 % of 40 left";
  clockMs += 6001;
  t->update(2);
  EXPECT_FALSE(t->moveProgress()->visible());
}

TEST_F(ContentTowerTest, DragPictureRangeCircleAndStandArea) {
  auto picture = std::make_shared<QXTower>(hooks, "7", nullptr, record(), fightData);
  // Set before the range is shown, so that a boss bonus would be seen in the circle's width if it
  // were added.
  hooks->isBossFight = true;
  picture->showShootRange(true);
  picture->showTowerStandArea(false);
  ASSERT_GE(picture->numChildren(), 2u);
  // The stand area was asked for last but lies at index 0, which puts the circle at index 1. The
  // raw pointer is read again after the second showShootRange(), so that call has to reuse the
  // same clip.
  const auto* circle = dynamic_cast<const runtime::display::Clip*>(picture->children()[1].get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->width(), 200) << "twice the range without the boss bonus";
  EXPECT_EQ(circle->currentFrame(), 1);
  picture->showShootRange(false);
  EXPECT_EQ(circle->currentFrame(), 2);
  EXPECT_TRUE(picture->children()[0]->visible()) << "the stand area lies under everything";
}

TEST_F(ContentTowerTest, NpcBubbleShowsFiveSecondsThenFollowsThePointer) {
  auto r = record();
  r->setIsNPC(true);
  auto npc = tower(100, 100, r);
  npc->showNPCDescription();
  ASSERT_TRUE(npc->npcDescription());
  EXPECT_TRUE(npc->npcDescription()->visible());
  EXPECT_EQ(npc->npcDescription()->parent(), &scene->aboveObjectLayer());
  const auto* text = dynamic_cast<const runtime::display::TextBox*>(
      static_cast<const runtime::display::Group*>(npc->npcDescription().get())->childByName("txt_content"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "这条路由我来守护！");
  // 4960 ms is one 40 ms tick short of the limit and the next 80 ms end at 5040, so the two checks
  // lie on either side of 5000.
  loop_.advance(4960);
  EXPECT_TRUE(npc->npcDescription()->visible());
  loop_.advance(80);
  EXPECT_FALSE(npc->npcDescription()->visible()) << "hidden after 5000 ms";
  // The first call hides the bubble by time, this second one does not: it is still there after
  // 6000 ms and goes with hideNPCDescription().
  npc->showNPCDescription();
  loop_.advance(6000);
  EXPECT_TRUE(npc->npcDescription()->visible()) << "shown by the pointer: until it leaves";
  npc->hideNPCDescription();
  EXPECT_FALSE(npc->npcDescription()->visible());

  // In both cases below the bubble must not be made at all, so the pointer itself is checked and
  // not its visibility.
  auto quiet = record(2, 10003);
  quiet->setIsNPC(true);
  auto silent = tower(300, 300, quiet);
  silent->showNPCDescription();
  EXPECT_FALSE(silent->npcDescription()) << "no statement, no bubble";
  auto own = tower(500, 500);
  own->showNPCDescription();
  EXPECT_FALSE(own->npcDescription()) << "not an NPC tower";
}

}  // namespace

// Declared outside the unnamed namespace, so the name must stay unique among the test files linked
// into the same program. The plain animation fixture is enough, as clips are looked up and no
// tower is made.
class ContentSummonsTest : public battletest::AnimationFixture {};

TEST_F(ContentSummonsTest, TheBundlesCarryTheClipsTheSummonsAskFor) {
  for (const char* bundle : {"common", "tower_10001", "tower_10002", "tower_12001"})
    addClasses(battletest::readSourceFile(std::string("content/bundles/") + bundle + ".json"));
  struct Case {
    const char* asset;
    std::vector<std::string> clips;
  };
  // The three bullet assets share one full list, while each talent names just the two clips it
  // needs.
  const std::vector<std::string> skillClips{"bullet",        "explode",  "skill_bullet", "skill_explode",
                                            "aoe_explode",   "creating", "skill",        "mc_horse_tr",
                                            "mc_horse_br"};
  const Case cases[] = {
      {"bullet_10001", skillClips},
      {"bullet_10002", skillClips},
      {"bullet_12001", skillClips},
      {"warriorTalent_4", {"creating", "skill"}},
      {"warriorTalent_9", {"creating", "skill"}},
      {"warriorTalent_11", {"bullet", "explode"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asset);
    auto bucket = BitmapClipManager::instance()->createManyByDefinition(c.asset);
    // The ASSERTs in this loop end the whole test at the first missing asset or clip, since the
    // results are dereferenced next. The trace adds the asset's name to the failure.
    ASSERT_TRUE(bucket);
    for (const auto& clip : c.clips) {
      const auto found = bucket->find(clip);
      ASSERT_NE(found, bucket->end()) << clip;
      // A summons stands on its cell by the gravity point of its body clips.
      if (clip == "creating" || clip == "skill" || clip.starts_with("mc_horse")) {
        EXPECT_TRUE(found->second->hasPoint("mc_gravityPoint")) << clip;
      }
    }
    // Wrapped in std::string to compare the text, as == on two char pointers would compare
    // addresses. The at() below finds its key because the clip loop has already required
    // "creating" for this asset.
    if (std::string(c.asset) == "warriorTalent_9") {
      EXPECT_GT(bucket->at("creating")->getFrameIndex("frame_createComplete"), 0) << "the bomb starts burning there";
    }
  }
}
