// The five-part login merge on its own: parts by count (their number is for
// the log), last value wins, and a login that never completes.
#include "game/QXLoginManager.h"
#include "game/QXSingletionManager.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

class LoginMerge : public GameFixture {
 protected:
  void SetUp() override {
    makeMain();
    watch("loginSucceeded");
  }
  static void part(int number, Value fields = Value::object()) {
    fields.set("result", 888);
    fields.set("part", Value(number));
    QXFunctionManager::instance().executeFunction("20000", fields);
  }
  static QXLoginManager& manager() { return *QXSingletionManager::instance()->loginManager; }
};

TEST_F(LoginMerge, LastValueWinsAndTheFifthReplyCompletes) {
  // Any order, any numbers: the fifth reply completes, whatever its "part".
  part(3, Value::object({{"userId", Value("u1")}}));
  part(1, Value::object({{"silver", Value(5)}}));
  part(1, Value::object({{"silver", Value(6)}}));  // a part sent twice counts twice
  part(9);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(manager().complete());
  part(2, Value::object({{"silver", Value(7)}}));
  EXPECT_TRUE(manager().complete());
  EXPECT_EQ(events, std::vector<std::string>{"loginSucceeded"});
  EXPECT_EQ(manager().infoCount(), 5);
  EXPECT_EQ(manager().response()["silver"].toInt(), 7);
  EXPECT_EQ(manager().response()["part"].toInt(), 2);
  EXPECT_EQ(QXSession::localUserID(), "u1");
  // A later series in the same run is not merged again.
  part(1);
  EXPECT_EQ(events.size(), 1u);
  // The parts' time-out never fires after completion.
  loop.advance(60000);
  EXPECT_TRUE(ui->alerts.empty());
}

TEST_F(LoginMerge, MissingPartTimesOutIntoTheFatalAlert) {
  for (int n = 1; n <= 4; ++n) part(n);
  loop.advance(29999);
  EXPECT_TRUE(ui->alerts.empty());
  loop.advance(1);
  ASSERT_EQ(ui->alerts.size(), 1u);
  EXPECT_EQ(ui->alerts[0].text, "loginTimeout");
  EXPECT_FALSE(manager().complete());
  EXPECT_FALSE(QXSession::loginSuccess());
}

}  // namespace
}  // namespace gametest
