/*
 * Drives pushed task lines through the task proxy and checks what is stored in the account, which
 * keys are announced and in what order, and what the task screen shows. Each test builds a push
 * from short rows and hands it to a proxy. The fixture's listeners and its replacement sender
 * write what follows into two lists that the tests read. Those lists only grow, so a test that
 * cares about one step empties the key list just before it. Screen tests push and open the screen,
 * then click through its clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXFunctionScope.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/rewards/QXLineTasksInfo.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "features/rewards/screens/TaskComponent.h"
#include "features/rewards/screens/TaskTexts.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextBox.h"
#include "templates/QXMenuOpenTemplate.h"
#include "tests/features/MainSceneFixture.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXCompomentManager.h"

namespace {

using namespace mainscenetest;
using runtime::display::Clip;
using Line = std::shared_ptr<QXSingleTaskLineInfo>;

// {lineId, nowStep, taskComplete, taskId, value} as the push carries a line.
struct WireLine {
  // Only value has an initializer, so a row written with four numbers carries a server value of 0.
  std::int32_t lineId, nowStep, taskComplete, taskId, value = 0;
};

// An empty vector still yields the currentTaskLine key with an empty array, which is a different
// input from an object without that key.
Value linesPush(const std::vector<WireLine>& lines) {
  Value list = Value::array({});
  for (const WireLine& l : lines)
    list.push(Value::object({{"lineId", l.lineId}, {"nowStep", l.nowStep}, {"taskComplete", l.taskComplete},
                             {"taskId", l.taskId}, {"value", l.value}}));
  return Value::object({{"currentTaskLine", list}});
}

class TaskLines : public MainSceneFixture {
 protected:
  // Tables, sender, listeners, skin and screen class are all set up here, so a test body can push
  // or open the screen at once.
  TaskLines() {
    auto& r = *QXTemplateDataManager::instance();
    table(r.taskLineLoader, "task_line_info.txt");
    table(r.giftLoader, "gift_info.txt");
    // Requests are recorded with id and body, so a click can be checked by what it would have
    // sent.
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.emplace_back(id, body); });
    auto line = [](const QXFunctionArgs& args) {
      const auto record = args.get<Line>(0);
      return record ? ":" + std::to_string(record->lineId) + "/" + std::to_string(record->taskId) : std::string(":null");
    };
    // The same id serves every key, since each key is registered once. The lambda captures a view
    // of the key, not a copy, so the text behind it has to outlive the listener.
    for (std::string_view key : {QXTaskSystemProxy::NEW_TASK_RECEIVED, QXTaskSystemProxy::OLD_TASK_REMOVED})
      listen.registerFunction(key, QXFunctionId{&tag_, &tag_},
                           [this, key, line](const QXFunctionArgs& args) { keys.push_back(std::string(key) + line(args)); });
    // These keys are recorded by bare name, so their arguments play no part in the comparisons.
    for (std::string_view key : {QXTaskSystemProxy::MAIN_MENU_OPEN, std::string_view(QXGlobaldef::NEW_LINE_TASK_COMPLETE),
                                 std::string_view(QXGlobaldef::CHECK_POP_PANEL), QXTaskSystemProxy::USER_TASK_INFO_CHANGED,
                                 std::string_view(QXGlobaldef::MAIN_MENU_ADDED)})
      listen.registerFunction(key, QXFunctionId{&tag_, &tag_}, [this, key](const QXFunctionArgs&) { keys.emplace_back(key); });
    // The screen row names the zip written here, and both have to be in place before the screen is
    // opened.
    writeSkin("TaskPanel.zip", testsupport::sourceFile("content/bundles/TaskPanel.json"));
    setScreenRows("TaskPanel\tTaskPanel.zip\t1\t2\n");
    // openTaskScreen dereferences the lookup of this name without a check, so the registration has
    // to come first.
    QXComponentClasses::instance().registerClass<TaskComponent>("TaskComponent");
  }

  // Returns an empty list both when nothing was stored and when no lines are held; a test that
  // must tell these apart looks at lineTasksInfo itself.
  std::vector<std::string> states() const {
    std::vector<std::string> out;
    if (account.lineTasksInfo)
      for (const auto& l : account.lineTasksInfo->taskLines) out.push_back(l->state);
    return out;
  }
  // Settles before looking the component up. The result is null if the component is missing or of
  // another type, and it owns nothing, so it must not be used once the screen has been closed.
  TaskComponent* openTaskScreen() {
    QXCompomentManager::open(ComponentType::COMPONENT_TASK, *QXComponentClasses::instance().find("TaskComponent"));
    settle();
    return dynamic_cast<TaskComponent*>(QXCompomentManager::getComponentById(ComponentType::COMPONENT_TASK).get());
  }
  // Gives null for a child that is not a Clip. Most callers dereference the result directly, so
  // the name has to exist in the skin.
  Clip* screenClip(const TaskComponent& screen, const std::string& name) {
    return dynamic_cast<Clip*>(uitest::find(*screen.mainClip(), name));
  }
  std::string screenText(const TaskComponent& screen, const std::string& name) {
    auto* box = dynamic_cast<runtime::display::TextBox*>(uitest::find(*screen.mainClip(), name));
    return box ? box->htmlText() : std::string("<none>");
  }

  // Only the address matters: it identifies this fixture's listeners.
  const char tag_ = 0;
  QXFunctionScope listen;
  std::vector<std::string> keys;
  std::vector<std::pair<std::int32_t, Value>> sent;
};

// One scenario: the pushes go in order to one proxy, and the remaining fields describe the
// situation after the last of them.
struct PushCase {
  const char* what;
  std::vector<std::vector<WireLine>> pushes;
  // What the last push leaves and announces.
  std::vector<std::string> states;
  std::vector<std::string> keys;
  std::vector<std::string> open;
  std::int32_t mainStep;  // userMainTask's nowStep, -1 for none
};

// The first stored push announces the menus and the changed task info. A later push announces
// every line it carries as received, even an unchanged one, then each line that vanished or
// changed its task as removed, or a single null if there is none. For example, 1/1 followed by 1/5
// gives newTaskReceived:1/5 and oldTaskRemoved:1/1.
TEST_F(TaskLines, PushesStoreTheLinesOpenTheMenusAndAnnounceInOrder) {
  const std::vector<std::string> before = {"Warehouse", "task", "Princess"};
  const PushCase cases[] = {
      {"first push", {{{1, 2, 0, 1}}}, {"ing"},
       {"mainMenuOpen", "newLineTaskComplete", "checkPopPanel", "userTaskInfoChanged"}, before, 2},
      {"a finished line at the first push", {{{1, 2, -16, 1}}}, {"finish"},
       {"mainMenuOpen", "newLineTaskComplete", "checkPopPanel", "userTaskInfoChanged"}, before, 2},
      {"branch added", {{{1, 2, 0, 1}}, {{1, 2, 0, 1}, {2, 0, 0, 20}}}, {"ing", "new"},
       {"newTaskReceived:1/1", "newTaskReceived:2/20", "oldTaskRemoved:null", "newLineTaskComplete", "checkPopPanel"},
       before, 2},
      {"award taken", {{{1, 2, -16, 1}}, {{1, 3, 0, 5}}}, {"new"},
       {"newTaskReceived:1/5", "oldTaskRemoved:1/1", "newLineTaskComplete", "checkPopPanel"},
       {"Warehouse", "task", "Princess", "Warrior"}, 3},
      {"only the finish code changes", {{{1, 2, 0, 1}}, {{1, 2, -16, 1}}}, {"finish"},
       {"newTaskReceived:1/1", "oldTaskRemoved:null", "newLineTaskComplete", "checkPopPanel"}, before, 2},
      {"no line 1 keeps the main task and the menus", {{{1, 11, 0, 6}}, {{2, 0, 0, 20}}}, {"new"},
       {"newTaskReceived:2/20", "oldTaskRemoved:1/6", "newLineTaskComplete", "checkPopPanel"},
       {"Warehouse", "task", "Princess", "Warrior", "Enhance", "Impose"}, 11},
      {"no line 1 at the first push", {{{2, 0, 0, 20}}}, {"ing"},
       {"mainMenuOpen", "newLineTaskComplete", "checkPopPanel", "userTaskInfoChanged"}, {}, -1},
      {"two lines vanish: each is announced", {{{1, 2, 0, 1}, {2, 0, 0, 20}, {3, 0, 0, 21}}, {{1, 2, 0, 1}}}, {"ing"},
       {"newTaskReceived:1/1", "oldTaskRemoved:2/20", "oldTaskRemoved:3/21", "newLineTaskComplete", "checkPopPanel"},
       before, 2},
      {"an empty push is ignored", {{{1, 2, 0, 1}}, {}}, {"ing"}, {}, before, 2},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The account outlives each case, so its lines are dropped here; otherwise the first push of
    // the next case would be handled as a later one. The new proxy likewise starts without a main
    // task or open menus.
    account.lineTasksInfo.reset();
    QXTaskSystemProxy fresh(&account);
    for (std::size_t i = 0; i < c.pushes.size(); ++i) {
      // Clearing before each push leaves only the last push's keys for the comparison, while
      // states, menus and main task keep the effect of all pushes.
      keys.clear();
      fresh.onTaskPush(linesPush(c.pushes[i]));
    }
    EXPECT_EQ(states(), c.states);
    EXPECT_EQ(keys, c.keys);
    std::vector<std::string> open;
    // The name is optional; a row without one shows up as an empty string and fails the comparison
    // instead of being skipped.
    for (const auto& row : fresh.openInfoList()) open.push_back(row->name.value_or(""));
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(fresh.userMainTask() ? fresh.userMainTask()->nowStep : -1, c.mainStep);
  }
}

// Covers both forms of nothing: an empty list under the key, and no key at all. Neither may create
// the line store or fire a recorded key.
TEST_F(TaskLines, AnEmptyFirstPushStoresNothing) {
  proxy.onTaskPush(linesPush({}));
  proxy.onTaskPush(Value::object({}));
  EXPECT_FALSE(account.lineTasksInfo);
  EXPECT_TRUE(keys.empty());
}

TEST_F(TaskLines, HasCompleteTaskLooksAtTheFirstLineOnly) {
  struct Case {
    std::vector<WireLine> lines;
    bool expected;
  };
  const Case cases[] = {
      {{{1, 4, 0, 1}}, true}, {{{1, 3, 0, 1}}, false}, {{{2, 0, 0, 20}}, true}, {{}, false},
      {{{1, 3, 0, 1}, {2, 9, 0, 20}}, false},
  };
  for (const Case& c : cases) {
    QXLineTasksInfo lines;
    // Each row is wrapped in a push of its own and read back as element 0, so the lines are built
    // by the wire parser. The typed zero selects by index.
    for (const WireLine& l : c.lines)
      lines.addTaskLine(QXSingleTaskLineInfo::fromWire(linesPush({l})["currentTaskLine"][std::size_t{0}]));
    EXPECT_EQ(lines.hasCompleteTask(1, 5), c.expected) << lines.linesLength() << " lines";
  }
}

// Each exact "server_a" is replaced by the number, sign included. Spellings in other letter cases
// turn into the letter v, and partial matches such as "servera" stay as they are.
TEST_F(TaskLines, ObjectivesFillTheirPlaceholdersAndTheServerValue) {
  struct Case {
    const char* text;
    std::int32_t value;
    const char* expected;
  };
  const Case cases[] = {
      {"已征收server_a次", 3, "已征收3次"},       {"server_a/server_a", 7, "7/7"},
      {"Server_A与SERVER_a", 3, "v与v"},            {"servera server_", 3, "servera server_"},
      {"server_a", -1, "-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskTexts::withServerValue(c.text, c.value), c.expected) << c.text;
  // Two entries with the same line id are both kept, in push order, so indexes 0 and 1 below are
  // task 5 with server value 3 and task 1 with value 0.
  proxy.onTaskPush(linesPush({{1, 2, 0, 5, 3}, {1, 0, 0, 1}}));
  EXPECT_EQ(TaskTexts::objectiveText(*account.lineTasksInfo->taskLines[0]), "征收银币1次（已征收3次）");
  EXPECT_EQ(TaskTexts::objectiveText(*account.lineTasksInfo->taskLines[1]), "通过关卡第一章 森林入口") << "kind 4 names the tollgate";
}

// Follows one claim from start to end: select the finished line, ask for the award, receive the
// next task, then leave the screen by the task button.
TEST_F(TaskLines, TheTaskScreenListsLinesAndClaimsTheFinishedOne) {
  proxy.onTaskPush(linesPush({{1, 2, 0, 1}, {2, 0, -16, 20}}));
  TaskComponent* screen = openTaskScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->mainClip());
  EXPECT_TRUE(screenClip(*screen, "mc_task_item_1")->visible());
  for (int k = 2; k < 6; ++k) EXPECT_FALSE(screenClip(*screen, "mc_task_item_" + std::to_string(k))->visible()) << k;
  // A missing mc_state yields an empty label, so the check fails with a message instead of
  // dereferencing null.
  EXPECT_EQ(screenClip(*screen, "mc_task_item_1")->childByName("mc_state") ? dynamic_cast<Clip*>(screenClip(*screen, "mc_task_item_1")->childByName("mc_state"))->currentLabel() : "", "frame_finish");
  ASSERT_TRUE(screen->currentLine());
  EXPECT_EQ(screen->currentLine()->lineId, 1) << "the first line is current at open";
  EXPECT_EQ(screenText(*screen, "txt_condition"), "<b>通过关卡第一章 森林入口</b>");
  // The two buttons exclude each other: a running line offers btn_task, a finished one btn_award.
  EXPECT_TRUE(uitest::find(*screen->mainClip(), "btn_task")->visible());
  EXPECT_FALSE(uitest::find(*screen->mainClip(), "btn_award")->visible());

  click(*screenClip(*screen, "mc_task_item_1"));
  EXPECT_EQ(screen->currentLine()->lineId, 2);
  // Frame 3 marks the selected item and frame 1 the others, so selecting one has to reset the one
  // before.
  EXPECT_EQ(screenClip(*screen, "mc_task_item_1")->currentFrame(), 3);
  EXPECT_EQ(screenClip(*screen, "mc_task_item_0")->currentFrame(), 1);
  ASSERT_TRUE(uitest::find(*screen->mainClip(), "btn_award")->visible());
  EXPECT_FALSE(uitest::find(*screen->mainClip(), "btn_task")->visible());
  click(*uitest::find(*screen->mainClip(), "btn_award"));
  // Asserted rather than expected, because the next checks index the first request.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, QXUpwardProtocol::TASK_AWARD);
  EXPECT_EQ(sent[0].second["lineId"].toInt(), 2);
  EXPECT_TRUE(uitest::find(*screen->mainClip(), "btn_award")->visible()) << "shown until the next push";

  // The push after the award: the claimed line carries its next task and stays current.
  proxy.onTaskPush(linesPush({{1, 2, 0, 1}, {2, 1, 0, 21}}));
  ASSERT_TRUE(screen->currentLine());
  EXPECT_EQ(screen->currentLine()->taskId, 21);
  EXPECT_EQ(screenText(*screen, "txt_condition"), "<b>拜访公主1次</b>");
  EXPECT_FALSE(uitest::find(*screen->mainClip(), "btn_award")->visible());

  // Earlier pushes left their keys in the list; without this, front() would not be the key fired
  // by the click.
  keys.clear();
  click(*uitest::find(*screen->mainClip(), "btn_task"));
  // The click closes the screen, so the screen pointer must not be used from here on.
  EXPECT_FALSE(QXCompomentManager::hasComponent(ComponentType::COMPONENT_TASK));
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), "mainMenuAdded");
  EXPECT_EQ(states(), (std::vector<std::string>{"ing", "ing"})) << "closing marks the new line running";
}

TEST_F(TaskLines, TheTaskScreenShowsAtMostSixLinesAndNothingBeforeAPush) {
  TaskComponent* empty = openTaskScreen();
  ASSERT_NE(empty, nullptr);
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(screenClip(*empty, "mc_task_item_" + std::to_string(k))->visible()) << k;
  EXPECT_FALSE(empty->currentLine());
  // The first screen is closed and settled before the second opens, which also ends the use of the
  // pointer to it.
  QXCompomentManager::close(ComponentType::COMPONENT_TASK);
  settle();
  std::vector<WireLine> eight;
  for (std::int32_t id = 1; id <= 8; ++id) eight.push_back({id, 0, 0, id == 1 ? 1 : 20});
  proxy.onTaskPush(linesPush(eight));
  TaskComponent* screen = openTaskScreen();
  for (int k = 0; k < 6; ++k) {
    EXPECT_TRUE(screenClip(*screen, "mc_task_item_" + std::to_string(k))->visible()) << k;
    EXPECT_EQ(screen->entryLine(static_cast<std::size_t>(k))->lineId, k + 1);
  }
  EXPECT_EQ(dynamic_cast<Clip*>(screenClip(*screen, "mc_task_item_0")->childByName("mc_type"))->currentLabel(), "frame_main");
  EXPECT_EQ(dynamic_cast<Clip*>(screenClip(*screen, "mc_task_item_1")->childByName("mc_type"))->currentLabel(), "frame_branch");
}

}  // namespace
