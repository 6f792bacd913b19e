// Where the battle tutorial puts its steps on a running fixture scene: a cell
// step on its cell (raised by 10) until a tower stands there, a tower step on
// the last tower's head, a road step on its cell; the scene shows the
// tutorial on its game-start tick and reports a placement from the circle.
#include <gtest/gtest.h>

#include <vector>

#include "battle/module/QXBattleGuideManager.h"
#include "battle/scene/QXSceneHud.h"
#include "enum/BattleGuideType.h"
#include "tests/battle/ScenePlacementFixture.h"

namespace {

using runtime::display::Point;
using GuideKind = BattleGuideType;

class BattleGuidePlacesTest : public battletest::ScenePlacementFixture {
 protected:
  BattleGuidePlacesTest() {
    QXBattleGuideManager::View view;
    view.show = [this](const QXBattleGuideManager::RowPtr& row, Point p) { shown.push_back({row->id, p}); };
    guide.setView(std::move(view));
    QXBattleGuideManager::Battle battle;
    battle.scene = [this] { return scene.get(); };
    battle.tollgate = [] { return 1; };
    battle.skipped = [] { return false; };
    battle.rows = [this] { return rows; };
    guide.setBattle(std::move(battle));
  }
  void addRow(int id, int kind, int a, int b, int c, bool strong) {
    auto r = std::make_shared<QXBattleGuideInfoTemplate>();
    r->id = id;
    r->tollgate_id = 1;
    r->type = kind;
    r->value_a = a;
    r->value_b = b;
    r->value_c = c;
    r->value_d = "66;46";
    r->arrow_direction = "down";
    r->can_click = 1;
    r->strong_guide = strong ? 1 : 0;
    rows.push_back(r);
  }
  // The cell's layout point in the scene (half the map's width across, 150 down), in root coordinates.
  Point cellOnScreen(int row, int col, double raise) {
    const Point l = scene->battleMapData()->getGridLayoutPoint(row, col);
    return scene->localToGlobal({l.x + scene->mapWidth() / 2, l.y + 150 - raise});
  }

  struct Shown {
    int id;
    Point at;
  };
  QXBattleGuideManager guide;
  std::vector<QXBattleGuideManager::RowPtr> rows;
  std::vector<Shown> shown;
};

TEST_F(BattleGuidePlacesTest, StepsStandOnTheirCellTowerAndRoad) {
  addRow(1, GuideKind::BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE, 0, 1, 0, true);
  addRow(2, GuideKind::BATTLE_GUIDE_TYPE_SELECT_TOWER_TO_LEVEL_UP, 0, 0, 0, true);
  addRow(3, GuideKind::BATTLE_GUIDE_TYPE_ALERT_MONSTER_ROAD_CHANGE, 0, 1, 4, false);
  params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 1000)};
  build(600000);
  scene->hooks.showBattleGuide = [this] { guide.showBattleGuide(); };
  scene->hooks.battleGuide = [this](int kind, bool ok) { guide.excuteBattleGuide(kind, ok); };
  scene->setPosition(-120, -40);  // a dragged map
  scene->playGame();
  runTo(5);
  // Shown once, on the game-start tick, on the free cell.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, 1);
  EXPECT_NEAR(shown[0].at.x, cellOnScreen(0, 1, 10).x, 1e-9);
  EXPECT_NEAR(shown[0].at.y, cellOnScreen(0, 1, 10).y, 1e-9);

  // A tower on the cell: the step stays current but has no overlay.
  ASSERT_TRUE(scene->addTower(cell(0, 1), warrior.get()));
  guide.showBattleGuide();
  EXPECT_EQ(guide.currentRow()->id, 1);
  EXPECT_FALSE(guide.shownAt().has_value());
  EXPECT_EQ(shown.size(), 1u);

  // The cell step done, the tower step stands on the last tower's head.
  guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE, true);
  ASSERT_EQ(guide.currentRow()->id, 2);
  ASSERT_TRUE(guide.shownAt().has_value());
  QXTower& tower = *scene->sceneTowerList().back();
  const Point head = tower.parent()->localToGlobal(tower.getHeadPoint(true));
  EXPECT_NEAR(guide.shownAt()->x, head.x, 1e-9);
  EXPECT_NEAR(guide.shownAt()->y, head.y, 1e-9);

  // The road step on its cell (value_b, value_c), not raised.
  guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_SELECT_TOWER_TO_LEVEL_UP, true);
  ASSERT_EQ(guide.currentRow()->id, 3);
  ASSERT_TRUE(guide.shownAt().has_value());
  EXPECT_NEAR(guide.shownAt()->x, cellOnScreen(1, 4, 0).x, 1e-9);
  EXPECT_NEAR(guide.shownAt()->y, cellOnScreen(1, 4, 0).y, 1e-9);
  guide.destroy();
}

// Kind 18 shows no marker: the scene plays its end-point clip over the map,
// and the step is done when the clip has played (at once without the clip).
TEST_F(BattleGuidePlacesTest, TheEndPointStepIsDoneWhenItsClipHasPlayed) {
  addRow(1, GuideKind::BATTLE_GUIDE_TYPE_PLAY_MONSTER_MOVE_TO_END_ANIMATION, 0, 0, 0, false);
  addRow(2, GuideKind::BATTLE_GUIDE_TYPE_START_IMMEDIATE, 0, 0, 0, false);
  params.monsterBornTemplates = {row(1, 101, "13001,", 0, 0, 1000)};
  build(600000);
  scene->hooks.battleGuide = [this](int kind, bool ok) { guide.excuteBattleGuide(kind, ok); };
  stage_->application().addChild(scene);
  auto clipOnScene = [this]() -> runtime::display::Clip* {
    for (std::size_t i = 0; i < scene->numChildren(); ++i)
      if (auto* c = dynamic_cast<runtime::display::Clip*>(scene->childAt(i)); c && c->totalFrames() == 3) return c;
    return nullptr;
  };
  struct Case {
    bool withClip;
    int framesToDone;
  };
  int frame = 0;
  for (const Case c : {Case{false, 0}, Case{true, 2}}) {
    SCOPED_TRACE(c.withClip ? "with its clip" : "without its clip");
    if (c.withClip)
      addClasses(R"({ "classes": [ { "name": "MonsterMoveToEndAnimation", "size": [300, 80], "frames": 3 } ] })");
    guide.destroy();
    guide.showBattleGuide();
    EXPECT_TRUE(shown.empty()) << "no marker for the end-point step";
    if (!c.withClip) {
      EXPECT_EQ(guide.currentRow()->id, 2) << "done at once";
      continue;
    }
    runtime::display::Clip* clip = clipOnScene();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->x(), scene->mapWidth() / 2);
    EXPECT_EQ(clip->y(), scene->mapHeight() * 2 / 5);
    for (int i = 1; i < c.framesToDone; ++i) {
      stage_->enterFrame(40 * ++frame);
      EXPECT_EQ(guide.currentRow()->id, 1) << "still playing at frame " << clip->currentFrame();
    }
    stage_->enterFrame(40 * ++frame);
    EXPECT_EQ(guide.currentRow()->id, 2) << "done on the last frame";
    EXPECT_EQ(clipOnScene(), nullptr) << "the clip leaves the scene";
  }
  stage_->application().removeChild(*scene);
  guide.destroy();
}

}  // namespace
