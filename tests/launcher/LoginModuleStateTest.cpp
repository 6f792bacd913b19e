// The login module's input test: what an attempt with missing fields shows.
#include <gtest/gtest.h>

#include <string>

#include "core/QXCoreServices.h"
#include "launcher/IStartupHost.h"
#include "launcher/QXLogin.h"
#include "runtime/Clock.h"
#include "runtime/Loop.h"
#include "core/QXContext.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXSession.h"
#include "launcher/QXLoadConfig.h"
#include "runtime/Store.h"
#include "tests/launcher/AppDirs.h"
#include "tests/support/TempDir.h"

namespace {

using launchertest::AppDirs;

class NoHost final : public IStartupHost {
 public:
  std::string getConnectServerIPType() override { return "ip"; }
  void showSystemAlert(const std::string&) override {}
  void enterGame() override {}
  void toLoginModule() override {}
};

// The loop outlives the context, whose wait window holds a timer on it.
class LoginModule : public ::testing::Test {
 protected:
  LoginModule() { QXCoreServices::installLoop(&loop); }
  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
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
    module->onRemove();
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

class LoginServerList : public LoginModule {
 protected:
  LoginServerList() {
    QXSession::localCache() = std::make_shared<QXLocalCacheUtil>(store);
    auto config = std::make_shared<QXLoadConfig>();
    config->parse(
        "<config><servicesUrl>config/serviceList.xml</servicesUrl>"
        "<appServer><ip>file.example</ip><port>1</port></appServer></config>");
    QXSession::xmlConfig() = config;
  }
  void installList(const std::string& noticeVersion) {
    AppDirs::put(dirs.app() / "config/serviceList.xml",
                 "<list><notice version='" + noticeVersion + "'>公告</notice>"
                 "<service><id>0</id><area>一区</area><name>甲</name><status>0</status><type>1</type>"
                 "<config><appServer><ip>s0.example</ip><port>9000</port></appServer></config></service>"
                 "<service><id>1</id><area>一区</area><name>乙</name><status>1</status><type>0</type>"
                 "<config><appServer><ip>s1.example</ip><port>9001</port></appServer></config></service>"
                 "<service><id>2</id><area>二区</area><name>丙</name><status>1</status><type>1</type>"
                 "<config><appServer><ip>s2.example</ip><port>9002</port></appServer></config></service></list>");
  }
  std::shared_ptr<QXLogin> open() {
    auto module = std::make_shared<QXLogin>(host);
    loop.runPending();
    loop.runPending();
    return module;
  }
  AppDirs dirs;
  testsupport::TempDir storeDir;
  runtime::Store store{storeDir.path() / "localData.sqlite"};
};

TEST_F(LoginServerList, RememberedServerBeyondTheListSelectsTheFirst) {
  installList("7");
  QXSession::localCache()->setData("serviceId", runtime::amf::Value(5));
  auto module = open();
  ASSERT_TRUE(module->serverListArrived());
  EXPECT_EQ(module->chosenServer(), 0);
  EXPECT_EQ(QXSession::xmlConfig()->getConfigInfoByUrl("appServer.ip").text(), "s0.example");
  EXPECT_TRUE(module->loginBoxShown());
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView(), nullptr);
  module->onRemove();
}

TEST_F(LoginServerList, ChoosingAServerAppliesItAndItsTypePicksTheButton) {
  installList("7");
  auto module = open();
  module->chooseServer(1);
  EXPECT_EQ(QXSession::xmlConfig()->getConfigInfoByUrl("appServer.ip").text(), "s1.example");
  EXPECT_FALSE(module->loginBoxShown());  // type 0: the begin-game button
  EXPECT_EQ(QXSession::localCache()->getData("serviceId").toInt(), 1);
  module->onRemove();
  // The next start remembers it.
  auto again = open();
  EXPECT_EQ(again->chosenServer(), 1);
  again->onRemove();
}

TEST_F(LoginServerList, NoticeShowsOnceForAVersionAndAlwaysWithoutOne) {
  struct Case {
    const char* version;
    bool first, second;
  };
  const Case cases[] = {{"7", true, false}, {"", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    QXSession::localCache()->removeData("noticeVer");
    installList(c.version);
    auto first = open();
    EXPECT_EQ(first->noticeShown(), c.first);
    first->onRemove();
    auto second = open();
    EXPECT_EQ(second->noticeShown(), c.second);
    second->onRemove();
  }
}

TEST_F(LoginServerList, MissingListIsLoadedAgainEveryTenSeconds) {
  auto module = open();
  EXPECT_FALSE(module->serverListArrived());
  installList("7");
  loop.advance(10000);
  loop.runPending();
  loop.runPending();
  EXPECT_TRUE(module->serverListArrived());
  EXPECT_EQ(QXSession::xmlConfig()->getConfigInfoByUrl("appServer.ip").text(), "s0.example");
  module->onRemove();
}

}  // namespace
