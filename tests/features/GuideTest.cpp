/*
 * Checks the guide arrow, which leads a player through steps by pointing at areas of the stage.
 * Pushed task lines choose a guide, clicks then advance, jump, clear or restart it, and the line
 * task dialog lays its own area over it for a while. The current step and area are static in
 * QXGuideManager, so each click or push starts from what the last one left, and the order of the
 * cases matters. Small tables replace the shipped ones, except where the shipped guides are
 * parsed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/rewards/QXGuideManager.h"
#include "features/rewards/QXGuideSteps.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/screens/QXLineTaskInfoComponent.h"
#include "runtime/Log.h"
#include "runtime/display/Shape.h"
#include "templates/QXGuideTemplate.h"
#include "tests/features/MainSceneFixture.h"

namespace {

using namespace mainscenetest;

// The example guide of three steps (its first area lies below the stage) and
// a guide of five steps whose third has a jump beyond them.
constexpr const char* kGuide10 =
    "229,500,70,70,2,进入组队冒险;0,0,0,0,0;~315,312,80,60,3,选择一个频道进入;;51,397,4,组队是有次数限制的#是获得神器的最佳途径~"
    "679,4,80,30,1,记得每天都来哦！;0,0,0,0,0;";
// Steps are parted by "~" and each has three parts: the area with direction and text, the jump
// area with its target step, and the hint. The third step's jump names step 160, far beyond the
// five here.
constexpr const char* kGuide16 =
    "10,10,40,40,1,一;0,0,0,0,0;~60,10,40,40,2,二;0,0,0,0,0;~100,100,40,40,4,三;585,4,46,45,160;~150,10,40,40,3,四;;~"
    "200,10,40,40,1,五;;";
// On the stage: a step with a hint after it and a last step with a jump back to step 0.
constexpr const char* kGuide20 =
    "100,100,80,40,2,第一步;0,0,0,0,0;~300,200,80,40,3,第二步;;400,300,3,提示~500,100,80,40,1,第三步;600,400,50,50,0;";

class Guide : public MainSceneFixture {
 protected:
  Guide() {
    // Installed first, so that messages logged during setup are caught as well. The sink captures
    // this fixture, so the earlier one is kept and put back in the destructor.
    previousSink = runtime::setLogSink([this](runtime::LogLevel, std::string_view text) { lines.emplace_back(text); });
    auto& r = *QXTemplateDataManager::instance();
    r.guideLoader = std::make_shared<QXTextLoader<QXGuideTemplate>>(
        tables::TableBytes{std::string("id\tstep_info\n10\t") + kGuide10 + "\n16\t" + kGuide16 + "\n20\t" + kGuide20 + "\n"},
        [] {});
    // The guide_id column ties tasks to guides: task 1 has 0 and thus none, 16 and 20 have the
    // guide of their own number, and 21 has guide 10.
    r.taskLoader = std::make_shared<QXTextLoader<QXTaskTemplate>>(
        tables::TableBytes{"task_id\tname\ttrace_title\tobjective\tdescription\ttype\tassets_id\tcomplete_a\tcomplete_b\t"
                           "start_dialog\tend_dialog\tguide_id\tgift_id\n"
                           "1\t无引导\t无\t无\t无\t1\t0\t0\t0\t0\t0\t0\t0\n"
                           "16\t十六\t十六\t十六\t十六\t1\t0\t0\t0\t0\t0\t16\t0\n"
                           "20\t二十\t二十\t二十\t二十\t1\t0\t0\t0\t0\t0\t20\t0\n"
                           "21\t二十一\t二十一\t二十一\t二十一\t1\t0\t0\t0\t0\t0\t10\t0\n"},
        [] {});
    // The lambda reads modal each time it is asked, so a test can open or close a modal screen
    // just by setting the member.
    guide.init(account, [this] { return modal; });
    settle();
  }
  ~Guide() override {
    // Removed while this fixture's sink still stands, so anything logged on the way out has
    // somewhere to go.
    guide.remove();
    runtime::setLogSink(previousSink);
  }
  // A push of running (0) or finished (-16) lines {lineId, taskId, complete}.
  void push(std::vector<std::array<std::int32_t, 3>> list) {
    // Builds the message as the server would send it and passes it through the proxy, so the tests
    // cover the whole path from push to arrow.
    Value wire = Value::array({});
    for (const auto& [line, task, complete] : list)
      wire.push(Value::object({{"lineId", line}, {"nowStep", 0}, {"taskComplete", complete}, {"taskId", task}, {"value", 0}}));
    proxy.onTaskPush(Value::object({{"currentTaskLine", wire}}));
  }
  // A click at the application point on a control of that name.
  void clickAt(const std::string& name, double x, double y) {
    // A shape's clicks go to its container, as a control's do.
    auto target = std::make_shared<runtime::display::Group>();
    target->setName(name);
    // The face is 4 by 4, so an offset of 2 puts its middle on the point: for 120, 120 it covers
    // 118 to 122 both ways.
    target->setPosition(x - 2, y - 2);
    auto face = std::make_shared<runtime::display::Shape>();
    face->graphics().beginFill(0xCC0000, 1);
    face->graphics().drawRect(0, 0, 4, 4);
    face->graphics().endFill();
    target->addChild(face);
    stage->application().addChild(target);
    click(*target);
    // Taken off again, or it would lie in the way of later clicks at the same place.
    stage->application().removeChild(*target);
  }
  // Counts from 0; -1 means that no guide is running.
  std::int32_t step() const { return QXGuideManager::getCurrentStep(); }
  // The area's top left corner as "x,y", or "none" without an area, so that one text comparison
  // covers both.
  std::string area() const {
    const auto& current = QXGuideManager::currentGuideArea();
    return current ? std::to_string(static_cast<int>(current->x)) + "," + std::to_string(static_cast<int>(current->y))
                   : std::string("none");
  }
  bool logged(std::string_view text) const {
    for (const auto& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  QXGuideManager guide;
  // Number of open modal screens as the guide manager sees it.
  std::size_t modal = 0;
  runtime::LogSink previousSink;
  std::vector<std::string> lines;
};

TEST_F(Guide, StepStringsParseToAreasJumpsAndHints) {
  const auto ten = QXGuideSteps::parse(kGuide10, 10);
  ASSERT_EQ(ten.size(), 3u);
  EXPECT_EQ(ten[0].x, 229);
  EXPECT_EQ(ten[0].y, 500);
  EXPECT_EQ(ten[0].width, 70);
  EXPECT_EQ(ten[0].height, 70);
  EXPECT_EQ(ten[0].arrowDirection, QXGuideAreaInfo::DOWN);
  EXPECT_EQ(ten[0].stepText, "进入组队冒险");
  EXPECT_EQ(ten[0].containsRollBack(0, 0), -1) << "the empty jump area holds nothing";
  EXPECT_FALSE(ten[0].hasPassiveGuide());
  // Steps and hints number their directions differently: 3 points left for a step but right for a
  // hint, and a hint's 4 points down.
  EXPECT_EQ(ten[1].arrowDirection, QXGuideAreaInfo::LEFT) << "step direction 3";
  EXPECT_TRUE(ten[1].rollbackStepList.empty());
  ASSERT_EQ(ten[1].passiveGuideInfos.size(), 1u);
  const QXGuideAreaInfo& hint = ten[1].passiveGuideInfos[0];
  EXPECT_EQ(hint.x, 51);
  EXPECT_EQ(hint.y, 397);
  // A hint's string carries only a position, a direction and a text; its width and height are
  // filled in by the parser.
  EXPECT_EQ(hint.width, 75);
  EXPECT_EQ(hint.height, 52);
  EXPECT_EQ(hint.arrowDirection, QXGuideAreaInfo::DOWN) << "hint direction 4";
  EXPECT_EQ(hint.stepText, "组队是有次数限制的#是获得神器的最佳途径");
  EXPECT_EQ(ten[2].arrowDirection, QXGuideAreaInfo::RIGHT);
  EXPECT_EQ(ten[2].stepText, "记得每天都来哦！");
  // The first area starts at y 500, already below a stage 480 high.
  EXPECT_TRUE(logged("[ui]guide 10 step 0 leaves the 800 x 480 stage"));
  EXPECT_FALSE(logged("guide 10 step 1 leaves")) << "only the area below the stage is reported";

  const auto sixteen = QXGuideSteps::parse(kGuide16, 16);
  ASSERT_EQ(sixteen.size(), 5u);
  // The jump area is 585,4,46,45, so it spans x from 585 up to but not including 631.
  EXPECT_EQ(sixteen[2].containsRollBack(600, 20), 160);
  EXPECT_EQ(sixteen[2].containsRollBack(631, 20), -1) << "x + width is outside";
  EXPECT_EQ(sixteen[3].arrowDirection, QXGuideAreaInfo::LEFT);
  EXPECT_EQ(QXGuideSteps::parse("1,1,1,1,3,;;5,5,3,右", 0)[0].passiveGuideInfos[0].arrowDirection, QXGuideAreaInfo::RIGHT)
      << "a hint's direction 3 points right";
  const auto bare = QXGuideSteps::parseArea("1,2,3,4,9,");
  // An unknown direction such as 9 gives an empty direction and not an error.
  EXPECT_EQ(bare.arrowDirection, "");
  EXPECT_EQ(bare.stepText, "");
  EXPECT_TRUE(QXGuideSteps::parse("", 0).empty());

  // Guide 10 has just been reported, so the log is emptied and that row skipped; otherwise the
  // last check would find the old message.
  lines.clear();
  for (const auto& row : QXTemplateDataManager::instance()->guideLoader->getValues())
    if (row->id != 10) QXGuideSteps::parse(row->step_info.value_or(""), row->id);
  MainSceneFixture::table(QXTemplateDataManager::instance()->guideLoader, "guide_info.txt");
  for (const auto& row : QXTemplateDataManager::instance()->guideLoader->getValues())
    EXPECT_FALSE(QXGuideSteps::parse(row->step_info.value_or(""), row->id).empty()) << row->id;
  EXPECT_FALSE(logged("leaves the 800 x 480 stage")) << "the shipped guides stay on the stage";
}

struct ClickCase {
  const char* what;
  const char* name;
  double x, y;
  std::int32_t step;  // after the click
  const char* area;
};

TEST_F(Guide, ClicksMoveJumpClearAndReArm) {
  // With no earlier push to compare against, a running line starts its guide at once.
  push({{{1, 20, 0}}});
  ASSERT_EQ(step(), 0);
  EXPECT_EQ(area(), "100,100");
  EXPECT_TRUE(guide.isInGuide());
  // Each case goes on from the state the one before left. The click at 120, 120 lies in the first
  // area, 100 to 180 by 100 to 140, and leads to step 1; btn_close then restarts the guide
  // although its click is inside the area.
  const ClickCase cases[] = {
      {"a control inside the area", "btn_go", 120, 120, 1, "300,200"},
      {"an object not counted", "bg", 10, 10, 1, "300,200"},
      {"btn_close inside the area: cleared and re-armed", "btn_close", 320, 220, 0, "100,100"},
      {"again to step 1", "mc_go", 120, 110, 1, "300,200"},
      {"the step's hint plays, the arrow waits", "mc_go", 320, 210, 2, "300,200"},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    clickAt(c.name, c.x, c.y);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(area(), c.area);
  }
  EXPECT_FALSE(guide.isInGuide()) << "the arrow is hidden while the hint plays";
  // Time for the hint to finish. Until then the step index is already 2 while the area is still
  // that of step 1.
  loop.advance(4000);
  settle();
  EXPECT_EQ(area(), "500,100") << "the hint's end points at the next step";
  EXPECT_TRUE(guide.isInGuide());
  // The last step's jump area covers 600 to 650 by 400 to 450, so 610, 410 leads back to step 0.
  const ClickCase after[] = {
      {"the jump area leads to step 0", "txt_back", 610, 410, 0, "100,100"},
      {"a text outside every area: cleared and re-armed", "txt_info", 700, 50, 0, "100,100"},
      {"the base layer clears", "mc_base_layer", 5, 470, -1, "none"},
  };
  for (const ClickCase& c : after) {
    SCOPED_TRACE(c.what);
    clickAt(c.name, c.x, c.y);
    EXPECT_EQ(step(), c.step);
    EXPECT_EQ(area(), c.area);
  }
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CHECK_POP_PANEL);
  EXPECT_EQ(step(), 0) << "checkPopPanel re-arms";
  // Moves to step 1 first, because a re-arm would go back to 0 and could not be seen from there.
  clickAt("btn_go", 120, 120);
  modal = 1;
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CHECK_POP_PANEL);
  EXPECT_EQ(step(), 1) << "a modal screen is open: nothing changes";
  clickAt("btn_go", 320, 220);
  EXPECT_EQ(step(), 2) << "clicks still move it on";
}

// The clicks at 20, 20 and 70, 20 pass the first two areas. The one at 600, 20 hits the third
// step's jump, whose target 160 does not exist, so the guide ends instead of pointing at nothing.
TEST_F(Guide, AJumpBeyondTheStepsEndsTheGuide) {
  push({{{1, 16, 0}}});
  clickAt("btn_a", 20, 20);
  clickAt("btn_b", 70, 20);
  ASSERT_EQ(step(), 2);
  clickAt("btn_shop", 600, 20);
  EXPECT_EQ(step(), -1);
  EXPECT_EQ(area(), "none");
}

TEST_F(Guide, TheFirstLineWithAGuideThatIsNotFinishedDecides) {
  push({{{1, 20, -16}, {2, 16, 0}}});
  EXPECT_EQ(area(), "10,10") << "the finished line is passed over";
  push({{{1, 20, -16}, {2, 16, 0}, {3, 21, 0}}});
  EXPECT_EQ(area(), "10,10");
  push({{{1, 1, 0}, {4, 20, 0}, {2, 16, 0}}});
  EXPECT_EQ(area(), "none") << "a new line with a guide first: no guide";
  QXFunctionManager::instance().executeFunction(QXGlobaldef::CHECK_POP_PANEL);
  EXPECT_EQ(area(), "none") << "still new";
  push({{{1, 1, 0}, {4, 20, 0}, {2, 16, 0}}});
  EXPECT_EQ(area(), "100,100") << "the next push found it unchanged: running";
  QXSession::sceneState() = "scene_other";
  clickAt("btn_go", 120, 120);
  EXPECT_EQ(area(), "none") << "another manor shown: cleared";
  // The scene state is static and would carry over into later tests.
  QXSession::sceneState() = std::string(QXGlobaldef::SELF);
}

// What the line task dialog announces, for a line on that task.
struct DialogCase {
  const char* what;
  std::vector<std::array<std::int32_t, 3>> push;  // before the dialog; empty for none
  std::int32_t taskId;                             // of the dialog's line, 0 for no line
  const char* areaShown;                           // after taskViewOpen
  bool reArmed;                                    // the dialog's closing ran "checkPopPanel"
  const char* areaAfter;                           // after awardOrCloseExecuted
  std::int32_t stepAfter;
};

TEST_F(Guide, TheLineTaskDialogPointsAtItsAwardButtonWhileItShowsAGuidedTask) {
  using Dialog = QXLineTaskInfoComponent;
  const DialogCase cases[] = {
      {"a task without a guide changes nothing", {}, 1, "none", false, "none", -1},
      {"no line changes nothing", {}, 0, "none", false, "none", -1},
      {"a guided task: the default area, taken off again at the close", {}, 16, "310,373", false, "none", -1},
      {"a running guide re-armed by the close stays", {{1, 20, 0}}, 20, "310,373", true, "100,100", 0},
      {"a finished task's guide is not re-armed: the arrow goes", {{1, 20, -16}}, 20, "310,373", true, "none", -1},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.push.empty()) push(c.push);
    // A taskId of 0 gives a null line, which the dialog's announcement must tolerate.
    const auto line =
        c.taskId ? QXSingleTaskLineInfo::fromWire(Value::object({{"lineId", 1}, {"taskId", c.taskId}})) : nullptr;
    QXFunctionManager::instance().executeFunction(Dialog::TASK_VIEW_OPEN, line);
    EXPECT_EQ(area(), c.areaShown);
    EXPECT_EQ(guide.isInGuide(), std::string(c.areaShown) != "none");
    // The re-arm comes before the closing announcement. The close must therefore remove only the
    // dialog's own area and leave a guide alone that has just been put back.
    if (c.reArmed) QXFunctionManager::instance().executeFunction(QXGlobaldef::CHECK_POP_PANEL);
    QXFunctionManager::instance().executeFunction(Dialog::AWARD_OR_CLOSE_EXECUTED, line);
    EXPECT_EQ(area(), c.areaAfter);
    EXPECT_EQ(step(), c.stepAfter);
    EXPECT_EQ(guide.isInGuide(), std::string(c.areaAfter) != "none");
    // A click on the base layer clears the guide, so the next case starts without an area.
    clickAt("mc_base_layer", 5, 470);
  }

  // A click inside the dialog's area only moves the step index on.
  const auto line = QXSingleTaskLineInfo::fromWire(Value::object({{"lineId", 2}, {"taskId", 16}}));
  // This line is on task 16, which has a guide, so the dialog's area appears though no push has
  // been made for it.
  QXFunctionManager::instance().executeFunction(Dialog::TASK_VIEW_OPEN, line);
  const auto& shown = QXGuideManager::currentGuideArea();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width, 132);
  EXPECT_EQ(shown->height, 42);
  EXPECT_EQ(shown->arrowDirection, QXGuideAreaInfo::RIGHT);
  EXPECT_EQ(shown->stepText, "");
  push({{{1, 16, 0}}});
  push({{{1, 16, 0}}});
  clickAt("btn_a", 20, 20);
  ASSERT_EQ(step(), 1);
  QXFunctionManager::instance().executeFunction(Dialog::TASK_VIEW_OPEN, line);
  // The dialog's area spans 310 to 442 by 373 to 415, so this click is inside it and counts as a
  // step: the index goes from 1 to 2 and the arrow moves to guide 16's third area.
  clickAt("btn_award", 320, 380);
  EXPECT_EQ(step(), 2) << "the step index moves on from the dialog's area";
  EXPECT_EQ(area(), "100,100");
}

}  // namespace
