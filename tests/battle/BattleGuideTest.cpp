// The battle tutorial's step driver on a tollgate-1 fixture: which step is on
// show after a run of reports (completion passes earlier steps that are not
// strong; rollback reopens its range), the duration of timed steps on the tool
// clock, and the fights without a tutorial. The overlay's hole and mask, and
// the shipped tollgate-1 steps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/module/BattleStrongGuideComponent.h"
#include "battle/module/QXBattleGuideManager.h"
#include "data/QXTextLoader.h"
#include "enum/BattleGuideType.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextBox.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/RegistryLookup.h"
#include "tests/battle/AnimationFixture.h"
#include "tests/battle/MapFixture.h"

namespace {

using GuideKind = BattleGuideType;
using runtime::display::Point;
using runtime::display::Rect;

// Tollgate 1: a timed start-point step, the strong cell and warrior-choice
// steps (a failed choice rolls back to the cell), start now, the energy step,
// a strong level-up step rolling back to start now, a picture. Tollgate 2 has
// one step of its own; tollgate 3 a 13 ms step.
constexpr const char* kRows =
    "id\ttollgate_id\ttype\tdescription\tfail_go_back_id\tvalue_a\tvalue_b\tvalue_c\tvalue_d\tarrow_direction\t"
    "can_click\tstrong_guide\n"
    "1\t1\t1\t怪物从这里出现\t0\t3000\t0\t0\t\tdown\t0\t0\n"
    "2\t1\t4\t点击空地\t0\t8\t8\t0\t66;46\tdown\t1\t1\n"
    "3\t1\t21\t选择勇士\t2\t0\t0\t0\t69;66\tright\t1\t1\n"
    "4\t1\t5\t立刻开始\t0\t0\t0\t0\t90;90\tup\t1\t0\n"
    "5\t1\t7\t能量\t0\t0\t0\t0\t\tup\t0\t0\n"
    "6\t1\t19\t升星\t4\t0\t0\t0\t64;64\tdown\t1\t1\n"
    "7\t1\t22\t图片\t0\t8000\t0\t0\t\t\t0\t0\n"
    "8\t2\t4\t别的关卡\t0\t3\t3\t0\t66;46\tdown\t1\t1\n"
    "9\t3\t17\t生命\t0\t13\t0\t0\t\tdown\t0\t0\n"
    "10\t3\t13\t石头\t12\t0\t0\t0\t70;70\tup\t1\t0\n";

struct Report {
  int kind;
  bool ok;
};

// From a fresh battle: the reports in order, then the step on show and the completed ids.
struct StepCase {
  const char* what;
  std::vector<Report> reports;
  int current;
  std::set<int> completed;
};

class BattleGuideTest : public battletest::AnimationFixture {
 protected:
  BattleGuideTest() {
    QXTemplateDataManager::init();
    QXTemplateDataManager::instance()->battleGuideInfoLoader =
        std::make_shared<QXTextLoader<QXBattleGuideInfoTemplate>>(tables::TableBytes{kRows}, nullptr);
    QXBattleGuideManager::View view;
    view.show = [this](const QXBattleGuideManager::RowPtr& row, Point) { shown.push_back(row->id); };
    view.hide = [this] { ++hides; };
    view.close = [this] { ++closes; };
    view.showPicture = [this](const QXBattleGuideManager::RowPtr& row) { pictures.push_back(row->id); };
    view.closePicture = [] {};
    guide.setView(std::move(view));
    QXBattleGuideManager::Battle battle;
    battle.scene = [] { return nullptr; };
    battle.tollgate = [this] { return tollgate; };
    battle.skipped = [this] { return skipped; };
    battle.rows = [] { return rowsOf(); };
    guide.setBattle(std::move(battle));
  }

  static std::vector<QXBattleGuideManager::RowPtr> rowsOf() {
    std::vector<QXBattleGuideManager::RowPtr> rows;
    for (auto& row : tables::allRows(&QXTemplateDataManager::battleGuideInfoLoader)) rows.push_back(row);
    return rows;
  }
  int current() const { return guide.currentRow() ? guide.currentRow()->id : 0; }
  std::set<int> completed() const {
    std::set<int> ids;
    for (int id = 1; id <= 10; ++id)
      if (guide.isComplete(id)) ids.insert(id);
    return ids;
  }

  void runCases(const std::vector<StepCase>& cases) {
    for (const StepCase& c : cases) {
      guide.destroy();
      guide.showBattleGuide();
      for (const Report& r : c.reports) guide.excuteBattleGuide(r.kind, r.ok);
      EXPECT_EQ(current(), c.current) << c.what;
      EXPECT_EQ(completed(), c.completed) << c.what;
    }
  }

  QXBattleGuideManager guide;
  std::int32_t tollgate = 1;
  bool skipped = false;
  std::vector<int> shown, pictures;
  int hides = 0, closes = 0;
};

TEST_F(BattleGuideTest, CompletionPassesEarlierStepsThatAreNotStrong) {
  runCases(
           {
               {"the first step at the game start", {}, 1, {}},
               {"start now while the cell step waits: the strong steps stay",
                {{GuideKind::BATTLE_GUIDE_TYPE_START_IMMEDIATE, true}},
                2,
                {1, 4}},
               {"the cell step", {{GuideKind::BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE, true}}, 3, {1, 2}},
               {"cell and warrior", {{4, true}, {21, true}}, 4, {1, 2, 3}},
               {"the whole first part", {{4, true}, {21, true}, {5, true}}, 5, {1, 2, 3, 4}},
               {"a level-up first passes 1, 4 and 5 only", {{19, true}}, 2, {1, 4, 5, 6}},
               {"a kind with no open row changes nothing", {{GuideKind::BATTLE_GUIDE_TYPE_NEXT_BATCH, true}}, 1, {}},
               {"a second report of a completed kind", {{4, true}, {4, true}}, 3, {1, 2}},
           });
}

TEST_F(BattleGuideTest, RollbackReopensItsRangeOnly) {
  runCases(
           {
               {"a failure before anything was completed", {{21, false}}, 1, {}},
               {"a failed choice reopens the cell step and itself", {{4, true}, {21, false}}, 2, {1}},
               {"no rollback once the row is complete", {{4, true}, {21, true}, {21, false}}, 4, {1, 2, 3}},
               {"a row without a rollback id", {{5, true}, {4, false}}, 2, {1, 4}},
               {"a level-up failure reopens start now (4 to 6)",
                {{4, true}, {21, true}, {5, true}, {19, false}},
                4,
                {1, 2, 3}},
           });
  // A rollback id above the row's own id changes nothing (tollgate 3, row 10 goes back to 12).
  tollgate = 3;
  guide.destroy();
  guide.showBattleGuide();
  guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_GUIDE_PLAYER_HP, true);
  ASSERT_EQ(current(), 10);
  guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_CLICK_ADD_OBSTACLE, false);
  EXPECT_EQ(current(), 10);
  // Row 9's completion passed the earlier steps of the whole table that are not strong.
  EXPECT_EQ(completed(), (std::set<int>{1, 4, 5, 7, 9}));
}

TEST_F(BattleGuideTest, TimedStepsLastTheirDurationOnTheToolClock) {
  tollgate = 3;
  guide.showBattleGuide();
  ASSERT_EQ(current(), 9);
  // 13 ms is one tick of 40 ms: the step is done at the next tick.
  EXPECT_EQ(guide.durationTicks(), 1);
  ticks(1);
  EXPECT_EQ(current(), 10);
  EXPECT_EQ(guide.durationTicks(), 0);

  tollgate = 1;
  guide.destroy();
  guide.showBattleGuide();
  ASSERT_EQ(current(), 1);
  EXPECT_EQ(guide.durationTicks(), 75);  // 3000 ms
  ticks(60);
  // Any report restarts the full duration of the timed step on show.
  guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_NEXT_BATCH, true);
  EXPECT_EQ(current(), 1);
  ticks(74);
  EXPECT_EQ(current(), 1);
  ticks(1);
  EXPECT_EQ(current(), 2);
  EXPECT_TRUE(guide.isComplete(1));
  // A stopped tool clock (a paused battle) holds the step.
  guide.destroy();
  guide.showBattleGuide();
  toolClock().setPause(true);
  ticks(100);
  EXPECT_EQ(current(), 1);
  toolClock().setPause(false);
}

TEST_F(BattleGuideTest, DurationsInTicks) {
  struct Case {
    int ms;
    int ticks;
  };
  for (const Case& c : {Case{13, 1}, Case{40, 1}, Case{41, 2}, Case{1000, 25}, Case{3000, 75}})
    EXPECT_EQ(QXProxyTimerManager::toolInstance().timeTransformTick(c.ms), c.ticks) << c.ms;
}

TEST_F(BattleGuideTest, NoTutorialInReplaysRandomFightsOrAfterDestroy) {
  struct Case {
    const char* what;
    bool skipped;
    std::int32_t tollgate;
  };
  for (const Case& c : {Case{"replay, random fight or a tollgate already finished", true, 1},
                        Case{"a tollgate without rows", false, 4}}) {
    skipped = c.skipped;
    tollgate = c.tollgate;
    guide.destroy();
    shown.clear();
    guide.showBattleGuide();
    guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE, true);
    guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR, false);
    EXPECT_EQ(current(), 0) << c.what;
    EXPECT_TRUE(completed().empty()) << c.what;
    EXPECT_EQ(guide.durationTicks(), 0) << c.what;
    EXPECT_TRUE(shown.empty()) << c.what;
  }
  // After destroy the reports do nothing; the next battle starts from the first step.
  skipped = false;
  tollgate = 1;
  guide.destroy();
  guide.showBattleGuide();
  guide.excuteBattleGuide(4, true);
  ASSERT_EQ(current(), 3);
  const int closed = closes;
  guide.destroy();
  EXPECT_EQ(closes, closed + 1);
  guide.excuteBattleGuide(21, true);
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(guide.rowList(), nullptr);
  guide.showBattleGuide();
  EXPECT_EQ(current(), 1);
}

TEST_F(BattleGuideTest, APictureStepOpensThePopupAndItsConfirmMovesOn) {
  guide.showBattleGuide();
  for (const int kind : {4, 21, 5, 7, 19}) guide.excuteBattleGuide(kind, true);
  EXPECT_EQ(current(), 7);
  EXPECT_EQ(pictures, (std::vector<int>{7}));
  guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_PICTURE, true);
  EXPECT_EQ(current(), 0);  // every step done: nothing on show
}

TEST(BattleStrongGuide, TheHoleLiesBesideThePointByDirection) {
  struct Case {
    const char* direction;
    std::optional<Rect> hole;
  };
  const Point p{400, 200};
  for (const Case& c : {Case{"down", Rect{367, 200, 66, 46}}, Case{"up", Rect{367, 154, 66, 46}},
                        Case{"left", Rect{334, 177, 66, 46}}, Case{"right", Rect{400, 177, 66, 46}},
                        Case{"sideways", std::nullopt}})
    EXPECT_EQ(BattleStrongGuideComponent::holeAt(p, c.direction, 66, 46), c.hole) << c.direction;
}

TEST(BattleStrongGuide, TheMaskTakesThePointerOutsideItsHoleOnly) {
  runtime::display::Shape mask;
  mask.graphics().beginFill(0x000000, 0.4);
  // The hole of a 66 x 46 "down" step at (400, 200), corner ellipse 33 x 23.
  mask.graphics().drawRectWithRoundHole({0, 0, 800, 480}, {367, 200, 66, 46}, 33, 23);
  mask.graphics().endFill();
  struct Case {
    Point at;
    bool hit;
  };
  for (const Case& c : {Case{{10, 10}, true}, Case{{400, 223}, false}, Case{{368, 201}, true},  // a rounded corner
                        Case{{366, 223}, true}, Case{{433.5, 223}, true}, Case{{799, 479}, true},
                        Case{{800.5, 10}, false}})
    EXPECT_EQ(mask.shapeHit(c.at), c.hit) << c.at.x << "," << c.at.y;
}

// The shipped steps of tollgate 1: a new player's first fight starts with
// them, and a failed warrior choice reopens the cell step and itself.
TEST_F(BattleGuideTest, TheShippedFirstTollgateLeadsFromTheCellToTheWarrior) {
  QXTemplateDataManager::instance()->battleGuideInfoLoader =
      std::make_shared<QXTextLoader<QXBattleGuideInfoTemplate>>(
          tables::TableBytes{battletest::readSourceFile("content/rsc/settings/base_data/battle_guide_info.txt")},
          nullptr);
  guide.showBattleGuide();
  ASSERT_NE(guide.rowList(), nullptr);
  ASSERT_GE(guide.rowList()->size(), 4u);
  const auto& rows = *guide.rowList();
  EXPECT_EQ(rows[1]->type, GuideKind::BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE);
  EXPECT_TRUE(rows[1]->isStrongGuide());
  EXPECT_EQ(rows[2]->type, GuideKind::BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR);
  EXPECT_EQ(rows[2]->fail_go_back_id, rows[1]->id);
  guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_ADD_TOWER_TO_STAGE, true);
  EXPECT_EQ(current(), rows[2]->id);
  guide.excuteBattleGuide(GuideKind::BATTLE_GUIDE_TYPE_CHOOSE_WARRIOR, false);
  EXPECT_EQ(current(), rows[1]->id);
  EXPECT_FALSE(guide.isComplete(rows[1]->id));
  EXPECT_FALSE(guide.isComplete(rows[2]->id));
}

}  // namespace

namespace {

// The overlay on the shipped bubble art ("common.FightArrowIcon" of common.json).
class BattleStrongGuideOverlay : public battletest::AnimationFixture {
 protected:
  BattleStrongGuideOverlay() { addClasses(battletest::readSourceFile("content/bundles/common.json")); }

  static BattleStrongGuideComponent::RowPtr row(int kind, const char* direction, bool click, const char* size) {
    auto r = std::make_shared<QXBattleGuideInfoTemplate>();
    r->id = 2;
    r->type = kind;
    r->description = "点击这块<b>空地</b>";
    r->arrow_direction = direction;
    r->can_click = click ? 1 : 0;
    r->value_d = size;
    return r;
  }
};

TEST_F(BattleStrongGuideOverlay, TheBubblePointsAtTheStepAndOnlyClickStepsDarkenTheRest) {
  struct Case {
    const char* direction;
    bool click;
    const char* size;
    bool mask;
  };
  const Point p{446, 74};
  for (const Case& c : {Case{"down", true, "66;46", true}, Case{"up", true, "90;90", true},
                        Case{"left", true, "40;40", true}, Case{"right", true, "69;66", true},
                        Case{"up", false, "", false}, Case{"down", true, "", false},  // no hole size: no mask
                        Case{"across", true, "66;46", false}}) {
    auto overlay = QXComponent::create<BattleStrongGuideComponent>();
    overlay->showGuide(row(4, c.direction, c.click, c.size), p);
    runtime::display::Clip* bubble = overlay->bubble();
    ASSERT_NE(bubble, nullptr) << c.direction;
    EXPECT_EQ(bubble->name(), c.click ? "mc_clickArrow" : "mc_description") << c.direction;
    if (bubble->frameOfLabel(c.direction) > 0) {
      EXPECT_EQ(bubble->currentFrameLabel(), c.direction);
      // The bubble's gravity point lies on the step's point.
      const auto* gravity = bubble->childByName("mc_gravityPoint");
      ASSERT_NE(gravity, nullptr);
      const Point at = gravity->localToGlobal({0, 0});
      EXPECT_NEAR(at.x, p.x, 0.01) << c.direction;
      EXPECT_NEAR(at.y, p.y, 0.01) << c.direction;
    }
    const auto* text = dynamic_cast<const runtime::display::TextBox*>(bubble->childByName("txt_content"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isHtml());
    EXPECT_EQ(overlay->hole().has_value(), c.mask) << c.direction << " " << c.size;
    // Outside the hole the darkened screen takes the press; inside, the battle gets it.
    const auto hitsOverlay = [&](Point q) { return overlay->hit(q, q).hit; };
    EXPECT_EQ(hitsOverlay({5, 470}), c.mask) << c.direction;
    if (overlay->hole()) {
      const Rect h = *overlay->hole();
      EXPECT_FALSE(hitsOverlay({h.x + h.width / 2, h.y + h.height / 2})) << c.direction;
    }
  }
}

}  // namespace
