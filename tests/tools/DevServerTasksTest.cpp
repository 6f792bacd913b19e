#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Scenario.h"
#include "tools/devserver/Tasks.h"

namespace {

namespace amf = runtime::amf;

// An account with the main line on task 1 (win tollgate 1) and a branch on
// task 21, the branch's last.
class DevServerTasks : public ::testing::Test {
 protected:
  DevServerTasks()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw",
                       "taskLines": [ { "lineId": 1, "nowStep": 0, "taskComplete": 0, "taskId": 1, "value": 0 },
                                      { "lineId": 2, "nowStep": 1, "taskComplete": 0, "taskId": 21, "value": 0 } ] },
          "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2 }, { "result": 888, "part": 3 },
                     { "result": 888, "part": 4 }, { "result": 888, "part": 5, "gold": 100, "silver": 1000, "energy": 20 } ] })")),
        state(scenario.demoAccount()) {
    const char* root = std::getenv("QX_SOURCE_DIR");
    if (root != nullptr) *book = tasks::TaskBook::fromContent(std::string(root) + "/content");
    tasks::addHandlers(handlers, book);
  }
  HandlerAnswer claim(std::int32_t lineId) {
    return handlers[QXUpwardProtocol::TASK_AWARD](state, amf::Value::object({{"lineId", lineId}}));
  }
  std::int32_t lineField(std::size_t at, const char* key) const { return state.taskLines[at].value(key, -99); }

  DevScenario scenario;
  AccountState state;
  std::shared_ptr<tasks::TaskBook> book = std::make_shared<tasks::TaskBook>();
  HandlerTable handlers;
};

TEST_F(DevServerTasks, ATaskFinishesWhenTheServerSeesItsObjective) {
  ASSERT_FALSE(book->tasks.empty()) << "QX_SOURCE_DIR names the checkout";
  EXPECT_FALSE(tasks::afterDeed(state, *book, {tasks::Deed::TOLLGATE_WON, 2})) << "another tollgate";
  EXPECT_FALSE(tasks::afterDeed(state, *book, {tasks::Deed::LEVY})) << "no levy task runs";
  const auto push = tasks::afterDeed(state, *book, {tasks::Deed::TOLLGATE_WON, 1});
  ASSERT_TRUE(push);
  EXPECT_EQ((*push)["currentTaskLine"][std::size_t{0}]["taskComplete"].toInt(), tasks::TASK_FINISHED);
  EXPECT_EQ((*push)["currentTaskLine"][std::size_t{1}]["taskComplete"].toInt(), 0);
  EXPECT_FALSE(tasks::afterDeed(state, *book, {tasks::Deed::TOLLGATE_WON, 1})) << "a finished task stays as it is";
}

TEST_F(DevServerTasks, AnAwardGrantsTheGiftMovesTheLineOnAndEndsItAfterItsLastTask) {
  ASSERT_FALSE(book->tasks.empty());
  EXPECT_EQ(claim(1).error, tasks::TASK_NOT_FINISHED) << "a running task";
  EXPECT_EQ(claim(9).error, tasks::TASK_NOT_FINISHED) << "no such line";
  ASSERT_TRUE(tasks::afterDeed(state, *book, {tasks::Deed::TOLLGATE_WON, 1}));
  const HandlerAnswer award = claim(1);
  ASSERT_TRUE(award.body);
  EXPECT_EQ((*award.body)["gold"].toInt(), 110) << "gift 1001: 10 gold, 500 silver, 5 energy";
  EXPECT_EQ((*award.body)["silver"].toInt(), 1500);
  EXPECT_EQ((*award.body)["energy"].toInt(), 25);
  EXPECT_EQ((*award.body)["gifts"][std::size_t{0}].toInt(), 1001);
  EXPECT_EQ(state.getInt("gold"), 110);
  ASSERT_EQ(award.pushes.size(), 1u);
  EXPECT_EQ(award.pushes[0].first, QXDownwardProtocol::CURRENT_TASK_INFO);
  EXPECT_EQ(lineField(0, "taskId"), 5) << "the line's next task";
  EXPECT_EQ(lineField(0, "nowStep"), 1);
  EXPECT_EQ(lineField(0, "taskComplete"), 0);
  EXPECT_EQ(claim(1).error, tasks::TASK_NOT_FINISHED) << "the next task is not finished";

  // The levy task counts levies up to its target.
  const auto levy = tasks::afterDeed(state, *book, {tasks::Deed::LEVY});
  ASSERT_TRUE(levy);
  EXPECT_EQ(lineField(0, "value"), 1);
  EXPECT_EQ(lineField(0, "taskComplete"), tasks::TASK_FINISHED);

  // The branch's last task: claimed, the line is over.
  state.taskLines[1]["taskComplete"] = tasks::TASK_FINISHED;
  ASSERT_TRUE(claim(2).body);
  ASSERT_EQ(state.taskLines.size(), 1u);
  EXPECT_EQ(lineField(0, "lineId"), 1);
}

}  // namespace
