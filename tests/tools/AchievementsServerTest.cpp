/*
 * Drives the dev server's achievement rules through a login, a series of wins and title requests.
 * Progress lives in AccountState as a list where place id - 1 belongs to row id, -1 means finished
 * and other values are counts. The rows in the book say what finishes each one, and a change is
 * sent to the client as a push holding the packed list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/AccountState.h"
#include "tools/devserver/Achievements.h"
#include "tools/devserver/Scenario.h"

namespace {

namespace amf = runtime::amf;
using achievements::AchievementBook;

// The progress list a push carries.
std::vector<int> listOf(const amf::Value& push) {
  std::vector<int> values;
  const amf::Bytes& bytes = push["achievementData"].bytes();
  // Each value takes two bytes, high byte first; the cast to int16 turns FF FF back into -1.
  // Testing i + 1 keeps the loop off an empty list and off a lone last byte.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    values.push_back(static_cast<std::int16_t>((bytes[i] << 8) | bytes[i + 1]));
  return values;
}

class AchievementsServer : public ::testing::Test {
 protected:
  AchievementsServer()
      : scenario(DevScenario::parse(R"({
          "account": { "userid": "10001", "password": "pw" },
          "login": [ { "result": 888, "part": 1 }, { "result": 888, "part": 2 }, { "result": 888, "part": 3 },
                     { "result": 888, "part": 4, "achievementTitleId": 0 },
                     { "result": 888, "part": 5, "warriors": [ { "userWarriorId": 501 } ] } ] })")),
        state(scenario.demoAccount()) {
    // id, type, is_open, titled, condition_a: 1 one warrior; 2 tollgate 2 won; 3 three wins;
    // 4 tollgate 2 won but out of use; 5 two warriors, untitled; 6 a kind the server does not judge.
    book->rows = {{1, 1, 1, 1, 1}, {2, 2, 1, 1, 2}, {3, 3, 1, 1, 3}, {4, 2, 0, 1, 2}, {5, 1, 1, 0, 2}, {6, 0, 1, 1, 0}};
    achievements::addHandlers(handlers, book);
  }
  // Goes through the handler table, so the registration made by addHandlers is tested along with
  // the rule.
  HandlerAnswer wear(std::int32_t id) {
    return handlers[QXUpwardProtocol::ACHIEVEMENT_TITLE_SETTING](state, amf::Value::object({{"id", id}}));
  }

  // Must stay declared before state, which is initialised from scenario.demoAccount().
  DevScenario scenario;
  AccountState state;
  std::shared_ptr<AchievementBook> book = std::make_shared<AchievementBook>();
  HandlerTable handlers;
};

TEST_F(AchievementsServer, LoginsAndWinsMoveTheListAndOnlyChangesArePushed) {
  EXPECT_EQ(listOf(achievements::atLogin(state, *book)), (std::vector<int>{-1})) << "one warrior held";
  struct Step {
    const char* what;
    std::int32_t tollgate;
    bool pushed;
    std::vector<int> list;
  };
  // The list reaches only as far as the last row that moved. After the first win row 3 counts 1,
  // and row 2 appears as 0 to hold its place; the second win finishes row 2 and brings row 3 to 2.
  const Step steps[] = {
      {"a first win counts toward three", 1, true, {-1, 0, 1}},
      {"tollgate 2 finishes row 2, not the closed row 4", 2, true, {-1, -1, 2}},
      {"the third win finishes row 3", 2, true, {-1, -1, -1}},
      {"nothing left to move", 3, false, {-1, -1, -1}},
  };
  for (const Step& step : steps) {
    const auto push = achievements::afterWin(state, *book, step.tollgate);
    EXPECT_EQ(push.has_value(), step.pushed) << step.what;
    EXPECT_EQ(state.achievements, std::vector<std::int32_t>(step.list.begin(), step.list.end())) << step.what;
    if (push) {
      EXPECT_EQ(listOf(*push), step.list) << step.what;
      EXPECT_EQ((*push)["result"].toInt(), 888) << "a push the client takes";
    }
  }
  EXPECT_EQ(listOf(achievements::atLogin(state, *book)), (std::vector<int>{-1, -1, -1})) << "kept for the run";
}

TEST_F(AchievementsServer, OnlyAFinishedOpenTitleCanBeWorn) {
  achievements::atLogin(state, *book);
  achievements::afterWin(state, *book, 2);
  // resize fills only the new places, so row 3 keeps its count of 1 from the single win and stays
  // unfinished.
  state.achievements.resize(6, -1);  // rows 4 to 6 marked finished as well
  state.achievements[4] = 0;         // but not row 5
  struct Case {
    std::int32_t id;
    bool worn;
  };
  // Row 4 is finished but closed, and 99 and 0 name no row. Id 1 comes last to show that a title
  // can still change after refusals.
  const Case cases[] = {{2, true}, {3, false}, {4, false}, {5, false}, {99, false}, {0, false}, {1, true}};
  std::int32_t last = 0;
  for (const Case& c : cases) {
    const HandlerAnswer answer = wear(c.id);
    EXPECT_EQ(answer.body.has_value(), c.worn) << "id " << c.id;
    if (c.worn) {
      EXPECT_EQ((*answer.body)["achievementTitleId"].toInt(), c.id);
      last = c.id;
    } else {
      EXPECT_EQ(answer.error, achievements::TITLE_REFUSED) << "id " << c.id;
    }
    EXPECT_EQ(state.getInt("achievementTitleId"), last) << "a refusal leaves the worn title, id " << c.id;
  }
}

}  // namespace
