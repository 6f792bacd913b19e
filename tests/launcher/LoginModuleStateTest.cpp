// The login module's input test: what an attempt with missing fields shows.
#include <gtest/gtest.h>

#include <string>

#include "core/QXCoreServices.h"
#include "launcher/IStartupHost.h"
#include "launcher/QXLogin.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "tests/support/ContextFixture.h"

namespace {

class NoHost final : public IStartupHost {
 public:
  std::string getConnectServerIPType() override { return "ip"; }
  void showSystemAlert(const std::string&) override {}
  void enterGame() override {}
  void toLoginModule() override {}
};

class LoginModule : public testsupport::ContextFixture {
 protected:
  LoginModule() { QXCoreServices::installLoop(&loop); }
  ~LoginModule() override { QXCoreServices::installLoop(nullptr); }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  NoHost host;
};

TEST_F(LoginModule, MissingFieldsShowTheirMessageAndSendNothing) {
  struct Case {
    const char* user;
    const char* password;
    const char* error;
  };
  const Case cases[] = {
      {"", "", "密码不能为空"},
      {"demo", "", "密码不能为空"},
      {"", "pw", "用户名不能为空"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + "/" + c.password);
    auto module = std::make_shared<QXLogin>(host);
    EXPECT_EQ(module->errorText(), QXLogin::HINT);
    module->setFields(c.user, c.password);
    // No connection manager exists here: a send would throw.
    EXPECT_NO_THROW(module->login());
    EXPECT_EQ(module->errorText(), c.error);
    EXPECT_EQ(module->loginFrame(), "frame_normal");
  }
}

TEST_F(LoginModule, FieldsKeepTheInputRules) {
  auto module = std::make_shared<QXLogin>(host);
  module->typeUserId("abc de");
  module->typeUserId("fghij");
  module->typePassword("p@ss word9");
  EXPECT_EQ(module->userId(), "abcdefgh");
  EXPECT_EQ(module->password(), "pssword9");
}

}  // namespace
