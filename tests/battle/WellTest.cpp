// The boss stage's well with the shipped clip set: idle, ready, carrying,
// full, watering, the calmed bear, and a well that is not ready.
#include <gtest/gtest.h>

#include "battle/skills/QXWell.h"
#include "battle/skills/QXWellWaterTarget.h"
#include "tests/battle/BattleFixture.h"
#include "tests/battle/MapFixture.h"

namespace {

using runtime::display::Point;

// Stands in for a summoned bear, being both a scene object and a water target. It keeps the clip
// it is handed instead of playing it, so a null watered means that no water has reached the bear.
class FakeBear final : public QXSceneObject, public QXWellWaterTarget {
 public:
  void playWaterBuffAnimation(const std::shared_ptr<BitmapClip>& clip) override { watered = clip; }
  std::shared_ptr<BitmapClip> watered;
};

class WellTest : public battletest::BattleFixture {
 protected:
  WellTest() {
    // The bundle's classes are added before the well is built, since the well's clips come from
    // that set.
    addClasses(battletest::readSourceFile("content/bundles/common.json"));
    well = std::make_shared<QXWell>(4, 7, "scene_summons_20066");
    well->endCreate();
    monster->setActivity(true);
  }
  bool shown(const char* name) {
    // All three conditions must hold, so a clip that is visible but on no parent counts as not
    // shown. A missing clip also gives false, which is why the tests that need a clip to exist
    // check it for null themselves.
    BaseAnimation* clip = well->clip(name);
    return clip != nullptr && clip->visible() && clip->parent() != nullptr;
  }
  // Ready, with a full cask at (200, 150).
  void fill() {
    // The order matters: the well takes a cask only once it is active. Six ticks let the prepare
    // clip end, and eight more let the carry clip end, which is when the cask counts as full.
    well->active();
    ticks(6);
    well->startCarryWater(Point{200, 150});
    ticks(8);
    ASSERT_TRUE(well->hawWater());
  }
  std::shared_ptr<QXWell> well;
  std::shared_ptr<battletest::TestMonster> monster = std::make_shared<battletest::TestMonster>();
};

TEST_F(WellTest, AWellThatIsNotReadyIgnoresTapsAndStandsIdle) {
  EXPECT_FALSE(well->activity());
  EXPECT_TRUE(shown("skill_normal"));
  // The four pointer clips hang on the scene and not on the well, and they are there, hidden,
  // before the well is ever used.
  for (const char* pointer : {"empty_cask", "carry_water", "full_cask", "watering"}) {
    ASSERT_NE(well->clip(pointer), nullptr) << pointer;
    EXPECT_EQ(well->clip(pointer)->parent(), scene.get()) << pointer << " on the scene's top";
    EXPECT_FALSE(well->clip(pointer)->visible()) << pointer;
  }
  well->playEmptyCaskAnimation(Point{10, 10});
  well->startCarryWater(Point{10, 10});
  // Ten ticks are longer than the eight a carry takes on a ready well, so a carry that had begun
  // would have filled the cask by now.
  ticks(10);
  EXPECT_FALSE(shown("carry_water"));
  EXPECT_FALSE(shown("empty_cask"));
  EXPECT_FALSE(well->hawWater());
  auto bear = std::make_shared<FakeBear>();
  monster->setSummons(bear);
  well->startWatering(Point{10, 10});
  well->pourWaterIntoMonster(*monster);
  EXPECT_TRUE(bear->activity()) << "nothing calms the bear";
  EXPECT_EQ(bear->watered, nullptr);
  // A bear's end plays the end clip, then the idle clip again.
  well->disActive();
  EXPECT_TRUE(shown("skill_end"));
  ticks(6);
  EXPECT_FALSE(shown("skill_end"));
  EXPECT_TRUE(shown("skill_normal"));
}

TEST_F(WellTest, WaterDrawnAndPouredCalmsTheBear) {
  well->active();
  EXPECT_TRUE(well->activity());
  EXPECT_FALSE(shown("skill_normal"));
  EXPECT_TRUE(shown("skill_prepare"));
  ticks(6);
  EXPECT_FALSE(shown("skill_prepare"));
  ASSERT_TRUE(shown("skill_body"));
  EXPECT_EQ(well->clip("skill_body")->name(), QXWell::WELL_ANIMATION_NAME_SKILL_BODY);
  ticks(9);
  EXPECT_TRUE(well->clip("skill_body")->isPlaying()) << "the body loops";

  well->playEmptyCaskAnimation(Point{100, 80});
  EXPECT_TRUE(shown("empty_cask"));
  // The clip is placed by its gravity point and not by its corner: x is 100 - g.x, so adding g.x
  // gives back the pointer's 100.
  const Point g = well->clip("empty_cask")->getGravityPoint(false);
  EXPECT_DOUBLE_EQ(well->clip("empty_cask")->x() + g.x, 100);
  EXPECT_DOUBLE_EQ(well->clip("empty_cask")->y() + g.y, 80);

  well->startCarryWater(Point{100, 80});
  EXPECT_FALSE(shown("empty_cask"));
  EXPECT_TRUE(shown("carry_water"));
  EXPECT_FALSE(well->canPlayEmptyCaskAnimation());
  EXPECT_FALSE(well->hawWater()) << "not before the carry clip ends";
  // The cask can be moved while the carry clip still runs, and the move does not stop the water
  // from arriving.
  well->moveCask(Point{150, 90});
  ticks(8);
  EXPECT_FALSE(shown("carry_water"));
  ASSERT_TRUE(shown("full_cask"));
  EXPECT_TRUE(well->hawWater());
  well->moveCask(Point{300, 200});
  EXPECT_DOUBLE_EQ(well->clip("full_cask")->x() + well->clip("full_cask")->getGravityPoint(false).x, 300);

  auto bear = std::make_shared<FakeBear>();
  monster->setSummons(bear);
  well->startWatering(Point{300, 200});
  EXPECT_TRUE(shown("watering"));
  EXPECT_FALSE(shown("full_cask"));
  well->pourWaterIntoMonster(*monster);
  EXPECT_FALSE(bear->activity());
  // This compares pointers: the bear gets the very clip that the well's "buff" animation holds,
  // not an equal one.
  EXPECT_EQ(bear->watered, well->clip("buff")->clip());
  EXPECT_FALSE(well->hawWater());
  // The water is gone as soon as it is poured, but the watering clip needs its eight ticks to end.
  ticks(8);
  EXPECT_FALSE(shown("watering"));
  EXPECT_TRUE(well->canPlayEmptyCaskAnimation());
  EXPECT_TRUE(well->canMouseEnabled());
}

TEST_F(WellTest, WaterOnAMonsterWithoutABearOnlyEmptiesTheCask) {
  fill();
  well->startWatering(Point{200, 150});
  well->pourWaterIntoMonster(*monster);
  EXPECT_FALSE(well->hawWater());
  EXPECT_EQ(monster->getSummons(), nullptr);

  // A dead monster takes no water: the cask stays full.
  ticks(8);
  // The cask is filled a second time, after the ticks above have let the first watering clip run
  // out.
  well->startCarryWater(Point{200, 150});
  ticks(8);
  monster->setDead(true);
  well->startWatering(Point{200, 150});
  well->pourWaterIntoMonster(*monster);
  EXPECT_TRUE(well->hawWater());
  // The bear's end takes the well back to idle and empties the cask.
  well->disActive();
  EXPECT_FALSE(well->hawWater());
  EXPECT_FALSE(well->activity());
  EXPECT_FALSE(shown("skill_body"));
}

}  // namespace
