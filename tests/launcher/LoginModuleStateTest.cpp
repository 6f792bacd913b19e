// The login module's input test: what an attempt with missing fields shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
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
#include "launcher/QXAssetClassLoader.h"
#include "launcher/QXLoadConfig.h"
#include "runtime/assets/Bundle.h"
#include "runtime/assets/BundleBuilder.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextBox.h"
#include "runtime/render/TextOptions.h"
#include "runtime/Store.h"
#include "tests/launcher/AppDirs.h"
#include "tests/support/LoopPump.h"
#include "tests/support/TempDir.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/Scenario.h"

namespace {

using launchertest::AppDirs;

// Gives the module the host it needs to be constructed. What the module asks of it has no effect
// here.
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
  // The body runs after the members are built, so the loop is installed once the context exists
  // and before a test creates a module.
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
  // With both fields empty the message is the one for the password: it takes precedence over the
  // missing user name.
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
    // The attempt has not left the module in another frame, so the player can try again.
    EXPECT_EQ(module->loginFrame(), "frame_normal");
    // Called by hand, since this module was never put on a stage.
    module->onRemove();
  }
}

TEST_F(LoginModule, FieldsKeepTheInputRules) {
  auto module = std::make_shared<QXLogin>(host);
  // The blank is dropped, leaving 5 characters; of the next 5 only fgh fit below the limit of 8.
  module->typeUserId("abc de");
  module->typeUserId("fghij");
  // The @ and the blank are dropped, which leaves exactly 8 characters.
  module->typePassword("p@ss word9");
  EXPECT_EQ(module->userId(), "abcdefgh");
  EXPECT_EQ(module->password(), "pssword9");
}

// The list is served over HTTP by the dev server on the test's loop.
class LoginServerList : public LoginModule {
 protected:
  LoginServerList() {
    // The text is looked up at the time of the request, so a test can change what is served while
    // a module is open. While listText is empty the page does not exist and the module gets HTTP
    // 404.
    server.setPages([this](const std::string& path) -> std::optional<std::string> {
      if (path != "/serviceConfig/serviceList.xml") return std::nullopt;
      return listText;
    });
    // The cache belongs to the fixture, not to a module, so a second module in the same test finds
    // what the first one stored, as after a restart.
    QXSession::localCache() = std::make_shared<QXLocalCacheUtil>(store);
    auto config = std::make_shared<QXLoadConfig>();
    // The configuration names an app server of its own, file.example. A test that later reads
    // s0.example there knows that the entry from the list has been applied over it.
    config->parse("<config><servicesUrl>http://127.0.0.1:" + std::to_string(server.port()) +
                  "/serviceConfig/serviceList.xml</servicesUrl>"
                  "<appServer><ip>file.example</ip><port>1</port></appServer></config>");
    QXSession::xmlConfig() = config;
  }
  // Serves three servers with ids 0 to 2. Their addresses differ, so the configuration shows which
  // one was applied, and server 1 is the one of type 0. The notice carries the given version,
  // which may be empty.
  void installList(const std::string& noticeVersion) {
    listText = "<list><notice version='" + noticeVersion + "'>公告</notice>"
               "<service><id>0</id><area>一区</area><name>甲</name><status>0</status><type>1</type>"
               "<config><appServer><ip>s0.example</ip><port>9000</port></appServer></config></service>"
               "<service><id>1</id><area>一区</area><name>乙</name><status>1</status><type>0</type>"
               "<config><appServer><ip>s1.example</ip><port>9001</port></appServer></config></service>"
               "<service><id>2</id><area>二区</area><name>丙</name><status>1</status><type>1</type>"
               "<config><appServer><ip>s2.example</ip><port>9002</port></appServer></config></service></list>";
  }
  // Until the fetch has answered: the list arrived or the reason shows.
  void waitForList(QXLogin& module) {
    // The answer comes over a real connection, so the loop is pumped instead of the manual clock
    // advanced. Any text other than the hint counts as the failure's reason; without that second
    // condition a failed fetch would wait for a list that does not come.
    EXPECT_TRUE(testsupport::pumpUntil(
        loop, [&] { return module.serverListArrived() || module.errorText() != QXLogin::HINT; }));
    // Finishes what the answer has queued, so the test looks at a settled module.
    loop.runPending();
  }
  std::shared_ptr<QXLogin> open() {
    auto module = std::make_shared<QXLogin>(host);
    waitForList(*module);
    return module;
  }
  std::optional<std::string> listText;
  // Declared after listText, which its page handler reads, so the server is gone before the text
  // is.
  DevServer server{loop.io(),
                   DevScenario::parse(R"({"account": {"userid": "1", "password": "p"},
                                          "login": [{}, {}, {}, {}, {}]})"),
                   0, [](const std::string&) {}, [] { return 0.0; }};
  AppDirs dirs;
  // Declared before the store kept in it: the directory exists when the store opens, and the store
  // is closed before the directory object goes.
  testsupport::TempDir storeDir;
  runtime::Store store{storeDir.path() / "localData.sqlite"};
};

TEST_F(LoginServerList, RememberedServerBeyondTheListSelectsTheFirst) {
  installList("7");
  // The list has ids 0 to 2, so 5 points beyond it. The module falls back to server 0 and applies
  // its address as if it had been chosen.
  QXSession::localCache()->setData("serviceId", runtime::amf::Value(5));
  auto module = open();
  ASSERT_TRUE(module->serverListArrived());
  EXPECT_EQ(module->chosenServer(), 0);
  EXPECT_EQ(QXSession::xmlConfig()->getConfigInfoByUrl("appServer.ip").text(), "s0.example");
  EXPECT_TRUE(module->loginBoxShown());
  // The wait window must be gone once the list has arrived.
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView(), nullptr);
  module->onRemove();
}

TEST_F(LoginServerList, ChoosingAServerAppliesItAndItsTypePicksTheButton) {
  installList("7");
  auto module = open();
  // Choosing takes effect at once, without a login: the configuration, the button and the cached
  // id all follow.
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
  // Version 7 is remembered at the first opening and so hidden at the second. An empty version
  // gives nothing to compare, so that notice appears both times.
  const Case cases[] = {{"7", true, false}, {"", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Forgets the version stored by the previous case, so that each case begins like a first
    // start.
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

TEST_F(LoginServerList, AFailedFetchShowsWhyAndTheListIsFetchedAgainEveryTenSeconds) {
  // No list is installed yet, so this first fetch is answered with 404.
  auto module = open();
  EXPECT_FALSE(module->serverListArrived());
  EXPECT_NE(module->errorText().find("服务器列表读取失败"), std::string::npos) << module->errorText();
  EXPECT_NE(module->errorText().find("HTTP 404"), std::string::npos) << module->errorText();
  EXPECT_EQ(QXPlayerWaitWin::playerWaitView(), nullptr) << "the wait window gives way to the reason";
  // Changes what the server will answer; the open module learns of it with its next fetch.
  installList("7");
  loop.advance(10000);
  // The 10000 ms just passed start the fetch, but its answer still has to come over the
  // connection.
  EXPECT_TRUE(testsupport::pumpUntil(loop, [&] { return module->serverListArrived(); }));
  EXPECT_EQ(QXSession::xmlConfig()->getConfigInfoByUrl("appServer.ip").text(), "s0.example");
  module->onRemove();
}

TEST_F(LoginServerList, AListAddressThatIsNotWebIsAFailureNotAFileRead) {
  // Parses into the configuration already installed, giving it an address without a scheme or
  // host.
  QXSession::xmlConfig()->parse("<config><servicesUrl>config/serviceList.xml</servicesUrl></config>");
  // Puts a readable list at just that path in the application directory, so a module that fell
  // back to reading a file would get its list and fail the test.
  AppDirs::put(dirs.app() / "config/serviceList.xml", "<list><service><id>0</id></service></list>");
  auto module = open();
  EXPECT_FALSE(module->serverListArrived());
  EXPECT_NE(module->errorText().find("config/serviceList.xml"), std::string::npos) << module->errorText();
  module->onRemove();
}

}  // namespace

// The panel of the shipped skin on a stage, driven as a player drives it.
class LoginPanelInput : public LoginServerList {
 protected:
  // Builds the panel's skin in memory and places its classes in the shared class space. The module
  // can therefore find them there, and the installed services need no asset loader.
  LoginPanelInput() {
    std::ifstream in(std::string(QX_CONTENT_DIR) + "/bundles/LoginPanel.json", std::ios::binary);
    const std::string description((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto read = runtime::assets::readBundle(runtime::assets::bundleToZip(runtime::assets::buildBundle(description)));
    if (read.bundle) skins.add(*read.bundle);
    QXSession::commonLoaderContext() = &skins;
    QXAssetClassLoader::install(&services);
  }
  // Withdraws the pointer to services while that member still exists.
  ~LoginPanelInput() override { QXAssetClassLoader::install(nullptr); }
  // Waits for the list first and then puts the module on the stage, so a test starts with a panel
  // that has its servers.
  std::shared_ptr<QXLogin> show() {
    auto module = open();
    stage->application().addChild(module);
    return module;
  }
  // Finds a node by a path such as mc_login_box/txt_pwd. Each name is searched at any depth below
  // the node found for the name before it, which tells apart parts that share a name, like the
  // txt_name of each entry. A missing part throws with the whole path, so callers get a usable
  // reference.
  runtime::display::Node& part(std::string_view path) {
    runtime::display::Node* node = stage.get();
    for (std::size_t at = 0; node != nullptr && at < path.size();) {
      // Without a further slash the name runs to the end of the path, and the step past it ends
      // the loop.
      const std::size_t end = std::min(path.find('/', at), path.size());
      node = findNamed(*node, path.substr(at, end - at));
      at = end + 1;
    }
    if (node == nullptr) throw std::runtime_error("no part " + std::string(path));
    return *node;
  }
  // Searches depth first, a child's whole subtree before its next sibling, and returns the first
  // match. The starting node itself is not compared.
  static runtime::display::Node* findNamed(runtime::display::Node& from, std::string_view name) {
    const auto* group = from.asGroup();
    if (group == nullptr) return nullptr;
    for (const auto& child : group->children()) {
      if (child->name() == name) return child.get();
      if (auto* found = findNamed(*child, name)) return found;
    }
    return nullptr;
  }
  // Presses and releases at the middle of the node's box in stage coordinates, so the stage
  // decides what is hit, as with a real pointer.
  void click(runtime::display::Node& node) {
    const runtime::display::Rect box = node.bounds(stage.get());
    stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
  }
  runtime::assets::ClassSpace skins;
  QXAssetClassLoader::Services services{nullptr};
  // Declared last and so destroyed first, before the class space that the panel's skin came from.
  std::shared_ptr<runtime::display::Stage> stage = runtime::display::Stage::make();
};

TEST_F(LoginPanelInput, TypingClickingAndEnterWorkThroughTheStage) {
  installList("7");
  auto module = show();
  auto& id = dynamic_cast<runtime::display::TextBox&>(part("mc_login_box/txt_userId"));
  auto& password = dynamic_cast<runtime::display::TextBox&>(part("mc_login_box/txt_pwd"));
  click(id);
  EXPECT_TRUE(id.focused());
  // The blank and the exclamation mark are dropped, and of abc12345678 the first eight characters
  // remain.
  stage->textInput("ab c!12345678");  // the rules: letters and digits, eight at most
  EXPECT_EQ(module->userId(), "abc12345");
  EXPECT_EQ(id.text(), "abc12345");
  stage->keyDown(runtime::display::kKeyBackspace);
  EXPECT_EQ(module->userId(), "abc1234");
  // Focus moves to the password field, so the keys and text that follow go there.
  click(password);
  EXPECT_FALSE(id.focused());
  // Enter with the password empty: the input test runs and nothing is sent.
  stage->keyDown(runtime::display::kKeyEnter);
  EXPECT_EQ(module->errorText(), "密码不能为空");
  stage->textInput("pw9");
  EXPECT_EQ(module->password(), "pw9");
  EXPECT_EQ(password.text(), "pw9");
  EXPECT_TRUE(runtime::render::displayAsPassword(password)) << "shown masked";
  // Focus again selects the whole text: what is typed replaces it.
  click(id);
  // Typed after abc1234 instead, the limit of eight would have left abc1234z.
  stage->textInput("zz");
  EXPECT_EQ(module->userId(), "zz");
  // Empties both fields so that the button, like the Enter key above, ends in the input test and
  // sends nothing.
  module->setFields("", "");
  click(part("mc_login_box/mc_login/btn_login"));
  EXPECT_EQ(module->errorText(), "密码不能为空");
  module->onRemove();
}

TEST_F(LoginPanelInput, TheServerListOpensItsEntriesChooseAndTheNoticeCloses) {
  installList("7");
  auto module = show();
  // The search by name ignores visibility, so the list can be fetched while it is still closed.
  auto& list = part("mc_services");
  EXPECT_FALSE(list.visible());
  EXPECT_TRUE(part("mc_notice").visible());
  // The name of the current server is what opens the list.
  click(part("mc_service/txt_name"));
  ASSERT_TRUE(list.visible());
  EXPECT_EQ(dynamic_cast<runtime::display::TextBox&>(part("mc_services/mc_service_1/txt_name")).text(), "乙");
  EXPECT_EQ(dynamic_cast<runtime::display::TextBox&>(part("mc_services/mc_service_1/txt_status")).text(), "老服");
  EXPECT_EQ(dynamic_cast<runtime::display::TextBox&>(part("mc_services/mc_service_0/txt_status")).text(), "火爆");
  // One click on an entry chooses it, closes the list and puts its name in the field that opened
  // it.
  click(part("mc_services/mc_service_2"));
  EXPECT_EQ(module->chosenServer(), 2);
  EXPECT_FALSE(list.visible());
  EXPECT_EQ(dynamic_cast<runtime::display::TextBox&>(part("mc_service/txt_name")).text(), "丙");
  click(part("mc_notice/btn_close_notice"));
  EXPECT_FALSE(part("mc_notice").visible());
  // The module's own state must follow the closed notice, not just the node on the stage.
  EXPECT_FALSE(module->noticeShown());
  module->onRemove();
}
