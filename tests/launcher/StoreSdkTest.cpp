// The launcher's store user proxy over a recording extension: the login
// statuses by their rules, the bounded retries, the pay calls and records,
// the exit flow; and the launcher's side of the channel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "launcher/QXAppStatus.h"
#include "launcher/QXCenterEventDispatcher.h"
#include "launcher/QXChannelData.h"
#include "launcher/QXEventName.h"
#include "launcher/store/StoreChannelService.h"
#include "launcher/store/UserProxyVindel.h"
#include "launcher/store/VindelExtension.h"
#include "launcher/store/VindelSettings.h"
#include "tests/launcher/RecordingExtension.h"

namespace {

using launchertest::Call;
using launchertest::RecordingExtension;
using runtime::extension::Argument;

std::string text(const Call& call, std::size_t i) { return runtime::extension::textArgument(call.args, i); }

// Each test gets a proxy already initialised over a recording context. A test plays the SDK by
// sending statuses into the context, then checks the calls the proxy made, the events it raised
// and whether the game quit.
class StoreSdk : public ::testing::Test {
 protected:
  StoreSdk() {
    // The quit is replaced by a counter, so a test can run the exit flow without ending the
    // process.
    QXAppStatus::setDevice({"ARM", [this] { ++quits; }});
    proxy->onUserEvent = [this](const UserEvent& e) {
      events.push_back(e.type);
      // The pointer form of any_cast gives null for another type, so events without a pay record
      // are passed over instead of throwing.
      if (const auto* record = std::any_cast<QXPayRecord>(&e.data)) records.push_back(*record);
    };
    proxy->initSDK();
  }
  ~StoreSdk() override {
    // The status and the dispatcher are global and hold callbacks into this fixture, so they must
    // be cleared before it goes.
    QXAppStatus::reset();
    QXCenterEventDispatcher::self().reset();
  }
  void login(const std::string& level) { context->status("VindelLogin", level); }

  std::shared_ptr<RecordingExtension> context = std::make_shared<RecordingExtension>();
  VindelExtension extension{context};
  std::shared_ptr<UserProxyVindel> proxy = std::make_shared<UserProxyVindel>(extension, VindelSettings{});
  std::vector<std::string> events;
  std::vector<QXPayRecord> records;
  int quits = 0;
};

// The two lengths lie on either side of the login rule: a token of 33 characters logs in, one of
// 32 causes another try.
const std::string k32(32, 'a');
const std::string k33(33, 'b');
const std::string kUser = R"(UserInfo={"data":{"id":"vd10001","name":"演示玩家"}})";

// What a single login status must lead to on a new proxy: the event, the repeated login calls, and
// the values kept.
struct LevelCase {
  const char* name;
  std::string level;
  bool loggedIn;        // LOGIN_RESUTL dispatched
  int loginCalls;       // VindelLogIn called again
  std::string session;  // "" for none known
  std::string uin;
};

TEST_F(StoreSdk, LoginStatusesFollowTheirRules) {
  // A level is split at '*' and the third piece is the session, so a fourth piece changes nothing.
  // A 32-character token is still kept as the session although it does not log in. User data is
  // accepted once; when it is doubled, unreadable or lacks the name, nothing is kept.
  const LevelCase cases[] = {
      {"third piece of 33", "0*ok*" + k33, true, 0, k33, ""},
      {"third piece of 32", "0*ok*" + k32, false, 1, k32, ""},
      {"four pieces", "0*ok*" + k33 + "*more", true, 0, k33, ""},
      {"two pieces with the user", "0*" + kUser, false, 0, "", "vd10001"},
      {"no token from the server", "未从应用服务器获取token", false, 1, "", ""},
      {"the user once", kUser, false, 0, "", "vd10001"},
      {"the user twice", kUser + kUser, false, 0, "", ""},
      {"the user unreadable", "UserInfo={data", false, 0, "", ""},
      {"the user without a name", R"(UserInfo={"data":{"id":"7"}})", false, 0, "", ""},
      {"anything else", "hello", false, 0, "", ""},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    context->calls.clear();
    events.clear();
    // A successful login turns this global on, so it is reset or one case would decide the next.
    QXAppStatus::useSDKExit = false;
    // A new proxy for each case, since retries and login values live in the proxy and would carry
    // over.
    UserProxyVindel fresh(extension, VindelSettings{});
    fresh.onUserEvent = [this](const UserEvent& e) { events.push_back(e.type); };
    fresh.initSDK();
    // Cleared again after initSDK(), so that the count below covers just what the status causes.
    context->calls.clear();
    // Handed straight to the new proxy. Sent through the context it would also reach the fixture's
    // proxy, whose own retry would be counted as well.
    fresh.onStatus({"VindelLogin", c.level});
    EXPECT_EQ(events == std::vector<std::string>{UserEvent::LOGIN_RESUTL}, c.loggedIn);
    EXPECT_EQ(QXAppStatus::useSDKExit, c.loggedIn);
    EXPECT_EQ(context->count("vindel_function_login"), c.loginCalls);
    EXPECT_EQ(fresh.loginValues().sessionId.value_or(""), c.session);
    EXPECT_EQ(fresh.loginValues().loginUin.value_or(""), c.uin);
    if (!c.uin.empty()) {
      EXPECT_EQ(fresh.username(), "演示玩家");
    }
  }
}

TEST_F(StoreSdk, ShortSessionsAreRetriedAFewTimesThenTheLoginFails) {
  proxy->login();
  // One short session more than the limit allows. If the limit were 3, the player's login and
  // three retries would make 4 calls, and the fourth short session would raise LOGIN_FAILED
  // instead of a fifth call.
  for (int i = 0; i < UserProxyVindel::MAX_LOGIN_RETRIES + 1; ++i) login("0*ok*" + k32);
  EXPECT_EQ(context->count("vindel_function_login"), 1 + UserProxyVindel::MAX_LOGIN_RETRIES);
  EXPECT_EQ(events, std::vector<std::string>{UserEvent::LOGIN_FAILED});
  // The player's new try counts from the start.
  proxy->login();
  login("0*ok*" + k32);
  // The calls so far are 1 + MAX_LOGIN_RETRIES from the first round, one for the new login() and
  // one for its first retry, which shows that the counter went back to zero.
  EXPECT_EQ(context->count("vindel_function_login"), 3 + UserProxyVindel::MAX_LOGIN_RETRIES);
  login("0*ok*" + k33);
  EXPECT_EQ(events.back(), UserEvent::LOGIN_RESUTL);
}

// A pay initialises the SDK again, as the next test shows, so a second init status can arrive in
// the middle of a purchase. It must not raise SDK_INIT again, which would start another login.
TEST_F(StoreSdk, OnlyTheFirstInitStatusStartsTheLogin) {
  context->status("VindelInit", "init");
  proxy->pay("", "10001", 50, 0, 0, "127.0.0.1,2");
  context->status("VindelInit", "init");
  EXPECT_EQ(events, std::vector<std::string>{UserEvent::SDK_INIT});
}

TEST_F(StoreSdk, APayReinitialisesWithThePriceAndThePlayerThenPays) {
  context->calls.clear();
  proxy->pay("", "10001", 50, 0, 0, "127.0.0.1,2");
  ASSERT_EQ(context->calls.size(), 2u);
  const Call& init = context->calls[0];
  EXPECT_EQ(init.name, "vindel_function_init");
  // The price goes out in hundredths: 50 * 100 = 5000.
  EXPECT_EQ(text(init, 0), "5000");
  EXPECT_EQ(text(init, 2), "10");
  EXPECT_EQ(text(init, 4), "10001");
  EXPECT_EQ(text(init, 5), "http://127.0.0.1:8005/wardhaven/vindel_pay.jsp");
  EXPECT_EQ(text(init, 6), "http://127.0.0.1:8005/wardhaven/get_vindel_info.jsp?act=get_token&code=");
  const Call& pay = context->calls[1];
  EXPECT_EQ(pay.name, "vindel_function_pay");
  // The argument is a variant, and std::get throws unless it really holds a bool.
  EXPECT_EQ(std::get<bool>(pay.args[0]), true);
  EXPECT_EQ(text(pay, 1), VindelSettings{}.title);
  EXPECT_EQ(text(pay, 2), VindelSettings{}.storeUserId);
  EXPECT_EQ(text(pay, 3), "127.0.0.1,2");
  EXPECT_EQ(text(pay, 4), "金币");
}

// Two purchases are open when the first status arrives, so a proxy that remembered just the latest
// request would report 10 for the first order. The record is filled from the status itself: 5000 /
// 100 = 50. Code 0 is paid, 1 is cancelled, and code 2 or a text that cannot be read is an error;
// those three raise events without a record.
TEST_F(StoreSdk, EachPayStatusCarriesItsOwnOrderAndAmount) {
  proxy->pay("", "10001", 50, 0, 0, "a,2");
  proxy->pay("", "10001", 10, 0, 0, "a,1");
  context->status("VindelPay", "errorCode:0;orderId:VD-50;amount:5000");
  context->status("VindelPay", "errorCode:0;orderId:VD-10;amount:1000");
  context->status("VindelPay", "errorCode:1;orderId:VD-x");
  context->status("VindelPay", "errorCode:2;orderId:VD-y");
  context->status("VindelPay", "broken");
  EXPECT_EQ(events, (std::vector<std::string>{UserEvent::PAY_RESUTL, UserEvent::PAY_RESUTL, UserEvent::PAY_CANCAL,
                                              UserEvent::PAY_ERROR, UserEvent::PAY_ERROR}));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].orderId, "VD-50");
  EXPECT_EQ(records[0].orderAmount, 50);
  EXPECT_EQ(records[1].orderId, "VD-10");
  EXPECT_EQ(records[1].orderAmount, 10);
  EXPECT_EQ(records[1].payWayName, "金币");
}

TEST_F(StoreSdk, OnlyAnExitLevelEndsTheGameThroughTheSdk) {
  login("0*ok*" + k33);
  // The exit hook must be in place after the login, because exit() is expected to go through it
  // and not quit directly.
  ASSERT_TRUE(QXAppStatus::exitSDK);
  QXAppStatus::exit();
  EXPECT_EQ(context->count("vindel_function_exitgame"), 1);
  EXPECT_EQ(quits, 0);  // the SDK's dialog decides
  // Leaving the dialog with any level but "exit" must not end the game; "back" stands for that
  // case.
  context->status("VindelExitGame", "back");
  EXPECT_EQ(context->count("vindel_function_exit"), 0);
  context->status("VindelExitGame", "exit");
  EXPECT_EQ(context->count("vindel_function_exit"), 1);
  EXPECT_EQ(events.back(), UserEvent::SDK_EXIT);
}

// Here the channel service stands between the proxy and the game, so the test speaks to the
// dispatcher as the game would and to the context as the SDK would.
TEST_F(StoreSdk, TheLauncherAnswersTheChannelFromTheProxy) {
  StoreChannelService service(proxy);
  service.start();
  QXCenterEventDispatcher& channel = QXCenterEventDispatcher::self();
  std::vector<QXAppLoginResult> logins;
  std::vector<QXAppPayResult> pays;
  channel.addEventListener(QXEventName::APP_LOGIN_RESULT, this,
                           [&](const QXAnyDataEvent& e) { logins.push_back(std::any_cast<QXAppLoginResult>(e.data)); });
  channel.addEventListener(QXEventName::APP_PAY_RESULT, this,
                           [&](const QXAnyDataEvent& e) { pays.push_back(std::any_cast<QXAppPayResult>(e.data)); });
  // The login is finished before the game asks, so the service can answer from the session the
  // proxy already holds, inside the dispatch.
  login("0*ok*" + k33);
  channel.dispatchEvent(QXAnyDataEvent(QXEventName::APP_LOGIN));
  ASSERT_EQ(logins.size(), 1u);  // before the dispatch returned
  EXPECT_EQ(logins[0].sessionId, k33);
  EXPECT_FALSE(logins[0].username.has_value());  // no user status yet
  EXPECT_FALSE(logins[0].loginUin.has_value());

  // Both requests go out before any pay status. Answers are then matched by count: the first two
  // statuses answer them, one paid and one cancelled, and the third must reach no one.
  channel.dispatchEvent(QXAnyDataEvent(QXEventName::APP_PAY, QXAppPayRequest{"", "10001", 50, 0, 0, "h,2"}));
  channel.dispatchEvent(QXAnyDataEvent(QXEventName::APP_PAY, QXAppPayRequest{"", "10001", 10, 0, 0, "h,1"}));
  EXPECT_EQ(context->count("vindel_function_pay"), 2);
  EXPECT_TRUE(pays.empty());
  context->status("VindelPay", "errorCode:0;orderId:VD-1;amount:5000");
  context->status("VindelPay", "errorCode:1;orderId:VD-2");
  context->status("VindelPay", "errorCode:0;orderId:VD-3;amount:100");  // nobody asked for a third
  ASSERT_EQ(pays.size(), 2u);
  EXPECT_EQ(pays[0].code, QXAppPayResult::PAID);
  EXPECT_EQ(pays[0].info->orderId, "VD-1");
  EXPECT_EQ(pays[0].info->orderAmount, 50);
  EXPECT_EQ(pays[1].code, QXAppPayResult::CANCELLED);

  context->status("VindelExitGame", "exit");
  // The proxy reports the exit and, with the service started, that report leads to the quit
  // counted here.
  EXPECT_EQ(quits, 1);
}

// A build without the SDK still makes these calls, so a null context must be accepted and the
// calls must return without effect.
TEST_F(StoreSdk, WithoutTheExtensionEveryCallDoesNothing) {
  VindelExtension none(nullptr);
  EXPECT_FALSE(none.hasContext());
  EXPECT_EQ(none.VindelLogIn(true, false), "");
  EXPECT_EQ(runtime::extension::createExtensionContext("com.qx.ane.umeng", ""), nullptr);
}

TEST_F(StoreSdk, SettingsComeFromTheStoreFileWithTheirDefaults) {
  const VindelSettings none = VindelSettings::fromXml("");
  EXPECT_EQ(none.fixedPay, "100");
  EXPECT_EQ(none.appUserID, "1888");
  EXPECT_EQ(none.rate, "10");
  // An element that is present but empty counts as not given: rate stays at 10, while the title
  // and the host are taken from the text. The user address is the host followed by a fixed path.
  const VindelSettings set = VindelSettings::fromXml(
      "<store><paymentHost>http://127.0.0.1:9</paymentHost><title>T</title><rate></rate></store>");
  EXPECT_EQ(set.getUserInfoURL(), "http://127.0.0.1:9/wardhaven/get_vindel_info.jsp?act=get_user&token=");
  EXPECT_EQ(set.title, "T");
  EXPECT_EQ(set.rate, "10");
}

}  // namespace
