// The store SDK stand-in over a scripted host: which dialog each call shows,
// what it asks of the store's pages, and the statuses the player's answers
// end in.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/storesdk/StoreSdkHost.h"
#include "runtime/storesdk/StoreSdkStandIn.h"

namespace {

using runtime::extension::StatusEvent;
using runtime::storesdk::Dialog;
using runtime::storesdk::StoreSdkStandIn;

class ScriptedHost : public runtime::storesdk::StoreSdkHost {
 public:
  void post(std::function<void()> fn) override { later.push_back(std::move(fn)); }
  void get(const std::string& url, std::function<void(long, const std::string&)> done) override {
    asked.push_back(url);
    const std::string path = url.substr(0, url.find('?'));
    const auto page = pages.find(path + "?" + (url.find("act=get_token") != std::string::npos  ? "token"
                                               : url.find("act=get_user") != std::string::npos ? "user"
                                                                                                : "notify"));
    if (page == pages.end()) {
      later.push_back([done] { done(404, ""); });
    } else {
      later.push_back([done, body = page->second] { done(200, body); });
    }
  }
  void showDialog(const Dialog& dialog, std::function<void(const std::string&)> answer) override {
    shown.push_back(dialog);
    pending = std::move(answer);
  }
  void closeDialog() override { ++closed; }

  void press(const std::string& button) {
    auto answer = std::move(pending);
    pending = nullptr;
    ASSERT_TRUE(answer);
    answer(button);
  }
  void run() {
    while (!later.empty()) {
      auto fn = std::move(later.front());
      later.pop_front();
      fn();
    }
  }

  std::map<std::string, std::string> pages;
  std::vector<std::string> asked;
  std::vector<Dialog> shown;
  std::function<void(const std::string&)> pending;
  std::deque<std::function<void()>> later;
  int closed = 0;
};

class StandIn : public ::testing::Test {
 protected:
  StandIn() {
    sdk->onStatus = [this](const StatusEvent& e) { statuses.push_back(e.code + " " + e.level); };
    host.pages["http://store/wardhaven/get_vindel_info.jsp?token"] = std::string(40, 'f');
    host.pages["http://store/wardhaven/get_vindel_info.jsp?user"] = R"({"data":{"id":"vd1","name":"P"}})";
    host.pages["http://store/wardhaven/vindel_pay.jsp?notify"] = "success";
  }
  void init(const std::string& fixedPay, const std::string& user) {
    sdk->call("vindel_function_init", {fixedPay, "0", "10", "100", user, "http://store/wardhaven/vindel_pay.jsp",
                                       "http://store/wardhaven/get_vindel_info.jsp?act=get_token&code=",
                                       "http://store/wardhaven/get_vindel_info.jsp?act=get_user&token="});
  }

  ScriptedHost host;
  std::shared_ptr<StoreSdkStandIn> sdk =
      std::make_shared<StoreSdkStandIn>([this] { return &host; }, [] { return 0xabcULL; });
  std::vector<std::string> statuses;
};

TEST_F(StandIn, InitAnswersAndLoginGivesTheUserThenTheSession) {
  init("100", "1888");
  host.run();
  EXPECT_EQ(statuses, std::vector<std::string>{"VindelInit init"});
  sdk->call("vindel_function_login", {true, false});
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].skin, "StoreLoginDialog");
  host.press("btn_store_login");
  host.run();
  ASSERT_EQ(host.asked.size(), 2u);
  EXPECT_EQ(host.asked[0], "http://store/wardhaven/get_vindel_info.jsp?act=get_token&code=0000000000000abc");
  EXPECT_EQ(host.asked[1], "http://store/wardhaven/get_vindel_info.jsp?act=get_user&token=" + std::string(40, 'f'));
  EXPECT_EQ(statuses, (std::vector<std::string>{"VindelInit init", R"(VindelLogin UserInfo={"data":{"id":"vd1","name":"P"}})",
                                                "VindelLogin 0*登录成功*" + std::string(40, 'f')}));
}

TEST_F(StandIn, NoTokenSaysSoForAnotherTry) {
  host.pages.clear();
  init("100", "1888");
  sdk->call("vindel_function_login", {true, false});
  host.press("btn_store_login");
  host.run();
  EXPECT_EQ(statuses.back(), "VindelLogin 未从应用服务器获取token");
}

struct PayCase {
  const char* name;
  const char* button;
  bool notified;  // the store's page answers
  std::string status;
};

TEST_F(StandIn, APayEndsPaidCancelledOrFailed) {
  const PayCase cases[] = {
      {"paid", "btn_store_pay", true, "VindelPay errorCode:0;orderId:VD0000000000000abc;amount:5000"},
      {"cancelled", "btn_store_cancel", true, "VindelPay errorCode:1;orderId:VD0000000000000abc"},
      {"not notified", "btn_store_pay", false, "VindelPay errorCode:2;orderId:VD0000000000000abc"},
  };
  for (const PayCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.notified) host.pages.clear();
    host.asked.clear();
    init("5000", "10001");
    host.run();
    sdk->call("vindel_function_pay", {true, "塔防之城", "20001", "127.0.0.1,2", "金币"});
    ASSERT_FALSE(host.shown.empty());
    EXPECT_EQ(host.shown.back().skin, "StorePayDialog");
    EXPECT_EQ(host.shown.back().content, "购买金币，支付 50 元");
    host.press(c.button);
    host.run();
    EXPECT_EQ(statuses.back(), c.status);
    if (std::string(c.button) == "btn_store_pay") {
      ASSERT_EQ(host.asked.size(), 1u);
      EXPECT_EQ(host.asked[0], "http://store/wardhaven/vindel_pay.jsp?orderId=VD0000000000000abc&amount=5000"
                               "&user=10001&ext=127.0.0.1%2C2");
    } else {
      EXPECT_TRUE(host.asked.empty());
    }
  }
}

TEST_F(StandIn, TheExitDialogAnswersExitOrBack) {
  sdk->call("vindel_function_exitgame", {0});
  EXPECT_EQ(host.shown.back().skin, "StoreExitDialog");
  host.press("btn_store_back");
  sdk->call("vindel_function_exitgame", {0});
  host.press("btn_store_exit");
  EXPECT_EQ(statuses, (std::vector<std::string>{"VindelExitGame back", "VindelExitGame exit"}));
  sdk->call("vindel_function_exit", {0});
  EXPECT_EQ(host.closed, 1);
}

TEST_F(StandIn, WithoutAHostNothingHappens) {
  auto alone = std::make_shared<StoreSdkStandIn>([] { return nullptr; }, [] { return 1ULL; });
  std::vector<std::string> seen;
  alone->onStatus = [&](const StatusEvent& e) { seen.push_back(e.code); };
  EXPECT_EQ(alone->call("vindel_function_login", {true, false}), "");
  EXPECT_EQ(alone->call("vindel_function_setting", {0}), "");
  EXPECT_TRUE(seen.empty());
}

}  // namespace
