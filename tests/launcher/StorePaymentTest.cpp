// The game's side of a store purchase: what "app_pay" carries, how each
// answer of the launcher is reported to the server or shown, the server's
// gold push, and the recharge options' buy buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/module/BattlePanelRequests.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "launcher/KerroPayManager.h"
#include "launcher/QXCenterEventDispatcher.h"
#include "launcher/QXChannelData.h"
#include "launcher/QXEventName.h"
#include "launcher/QXLoadConfig.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXRechargeTemplate.h"
#include "tests/runtime/LogCapture.h"
#include "tests/support/SourceFile.h"
#include "tests/ui/UiFixture.h"
#include "ui/QXScrollMessage.h"

namespace {

using runtime::amf::Value;

// One message as the game would have sent it to the server, kept by the sender that the fixture
// installs.
struct Sent {
  std::int32_t protocolId;
  Value body;
};

class StorePayment : public uitest::UiFixture {
 protected:
  StorePayment() {
    // The real recharge table is read, so the offer ids expected below belong to its rows: 10 is
    // offer 1, 50 is offer 2 and 2000 is offer 7. A change to those rows in content/ changes what
    // these tests must expect.
    QXTemplateDataManager::instance()->rechargeLoader = std::make_shared<QXTextLoader<QXRechargeTemplate>>(
        tables::TableBytes{testsupport::sourceFile("content/rsc/settings/base_data/recharge_info.txt")}, [] {});
    // The three addresses differ so that a request shows which element it was built from.
    auto config = std::make_shared<QXLoadConfig>();
    config->parse(
        "<config><appServer><ip>10.0.0.1</ip><telecomIP>10.0.0.2</telecomIP><unicomIP>10.0.0.3</unicomIP>"
        "</appServer></config>");
    QXSession::xmlConfig() = config;
    QXSession::localUserID() = "10001";
    BattlePanelRequests::setSender([this](std::int32_t id, const Value& body) { sent.push_back({id, body}); });
    KerroPayManager::Services services;
    // Asked through a callback, so a test can change the kind between two requests.
    services.addressKind = [this] { return addressKind; };
    // The three setters write to one list, which lets a test check their order as well as their
    // values.
    services.setGold = [this](std::int32_t gold) { changes.push_back("gold " + std::to_string(gold)); };
    services.setFirstRechargeAwardState = [this](std::int32_t s) { changes.push_back("first " + std::to_string(s)); };
    services.setRechargeGold = [this](std::int32_t r) { changes.push_back("recharge " + std::to_string(r)); };
    manager.setServices(std::move(services));
  }
  // The sender captures this fixture and the dispatcher outlives it, so both are cleared before
  // the next test.
  ~StorePayment() override {
    BattlePanelRequests::setSender({});
    QXCenterEventDispatcher::self().reset();
  }

  // The launcher's side: keeps each request and answers nothing by itself.
  void serveAppPay() {
    // The cast throws if the event carries another type, so a request of the wrong shape cannot
    // pass unnoticed.
    QXCenterEventDispatcher::self().addEventListener(QXEventName::APP_PAY, this, [this](const QXAnyDataEvent& e) {
      requests.push_back(std::any_cast<QXAppPayRequest>(e.data));
    });
  }
  static void answer(QXAppPayResult result) {
    QXCenterEventDispatcher::self().dispatchEvent(QXAnyDataEvent(QXEventName::APP_PAY_RESULT, std::move(result)));
  }
  static QXAppPayResult paid(const std::string& order, double amount) {
    return {QXAppPayResult::PAID, QXPayRecord{order, amount, 0, "金币"}};
  }
  // The rising warnings shown so far, as the stage told them.
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (const auto& [level, line] : log.lines())
      if (line.rfind("[ui]warn ", 0) == 0) out.push_back(line.substr(9));
    return out;
  }

  runtimetest::LogCapture log;
  KerroPayManager manager;
  std::string addressKind = "ip";
  std::vector<QXAppPayRequest> requests;
  std::vector<Sent> sent;
  std::vector<std::string> changes;
};

TEST_F(StorePayment, TheRequestNamesThePlayerThePriceAndTheConfiguredServer) {
  serveAppPay();
  manager.sendPayRequestToSDK(50, 2);
  addressKind = "telecomIP";
  manager.sendPayRequestToSDK(10, 1);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].productId, "");
  EXPECT_EQ(requests[0].productName, "10001");
  EXPECT_EQ(requests[0].productPrice, 50);
  EXPECT_EQ(requests[0].productOrignalPrice, 0);
  EXPECT_EQ(requests[0].productCount, 0);
  EXPECT_EQ(requests[0].payDescription, "10.0.0.1,2");
  EXPECT_EQ(requests[1].payDescription, "10.0.0.2,1");
  EXPECT_TRUE(warnings().empty());
}

// What one answer must lead to. `rmb` of 0 means that nothing may be sent to the server, and
// `offer` is then not looked at.
struct AnswerCase {
  const char* name;
  QXAppPayResult result;
  const char* warning;  // "" for none
  double rmb;           // the KERRO_PAY sent, 0 for none
  std::int32_t offer;
};

TEST_F(StorePayment, EachAnswerIsReportedOrShown) {
  const AnswerCase cases[] = {
      {"paid 50", paid("VD1", 50), "", 50, 2},
      {"paid 2000", paid("VD2", 2000), "", 2000, 7},
      {"paid 30", paid("VD3", 30), "充值数额异常！", 0, 0},
      {"cancelled", {QXAppPayResult::CANCELLED, std::nullopt}, "充值出错！", 0, 0},
      {"failed", {QXAppPayResult::FAILED, std::nullopt}, "充值出错！", 0, 0},
      {"paid without a record", {QXAppPayResult::PAID, std::nullopt}, "充值出错！", 0, 0},
  };
  serveAppPay();
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    const std::size_t shown = warnings().size();
    // The request is the same in each case, 50 for offer 2, yet the answer of 2000 must be
    // reported as offer 7. The offer therefore follows the amount paid and not the one requested.
    // An amount of 30 fits no offer and gives a warning.
    manager.sendPayRequestToSDK(50, 2);
    answer(c.result);
    const std::vector<std::string> now = warnings();
    if (*c.warning == '\0') {
      EXPECT_EQ(now.size(), shown);
    } else {
      ASSERT_EQ(now.size(), shown + 1);
      EXPECT_EQ(now.back(), c.warning);
    }
    if (c.rmb == 0) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].protocolId, QXUpwardProtocol::KERRO_PAY);
    // The record is read only here, past the `continue`, because the cases that send nothing may
    // have none.
    EXPECT_EQ(sent[0].body["orderId"].toText(), c.result.info->orderId);
    EXPECT_EQ(sent[0].body["RMB"].toNumber(), c.rmb);
    EXPECT_EQ(sent[0].body["id"].toInt(), c.offer);
  }
}

// serveAppPay() is left out, so the request finds no listener. The warning must be there when the
// call returns, with no answer to wait for.
TEST_F(StorePayment, NobodyServingAppPayShowsTheErrorAtOnce) {
  manager.sendPayRequestToSDK(50, 2);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_EQ(warnings()[0], "充值出错！");
  EXPECT_TRUE(sent.empty());
}

// Two requests must not leave two listeners behind: with two, the two answers would give four
// messages to the server instead of two.
TEST_F(StorePayment, TwoPaymentsInFlightHaveOneListenerAndEachAnswerCountsOnce) {
  serveAppPay();
  manager.sendPayRequestToSDK(50, 2);
  manager.sendPayRequestToSDK(10, 1);
  answer(paid("VD-a", 50));
  answer(paid("VD-b", 10));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body["orderId"].toText(), "VD-a");
  EXPECT_EQ(sent[0].body["id"].toInt(), 2);
  EXPECT_EQ(sent[1].body["orderId"].toText(), "VD-b");
  EXPECT_EQ(sent[1].body["id"].toInt(), 1);
}

TEST_F(StorePayment, ThePushSetsTheAccountAndCallsTheFirstRechargeButtonOnlyWhenClaimable) {
  int refreshed = 0;
  // Only the address of this variable is used, as part of an id that no other registration shares.
  const char owner = 0;
  QXFunctionManager::instance().registerFunction(QXGlobaldef::UPDATE_RECEIVE_BTN, QXFunctionId{this, &owner},
                                                 [&](const QXFunctionArgs&) { ++refreshed; });
  // Plays the server's part by calling the function registered under the protocol number, with the
  // three fields in one object.
  const auto push = [](std::int32_t gold, std::int32_t state, std::int32_t recharge) {
    QXFunctionManager::instance().executeFunction(
        "30020", Value::object({{"gold", gold}, {"firstRechargeAwardState", state}, {"rechargeGold", recharge}}));
  };
  // State 0 still sets all three values but must leave the button alone; the second push, with
  // state 1, calls it once.
  push(700, 0, 150);
  EXPECT_EQ(changes, (std::vector<std::string>{"gold 700", "first 0", "recharge 150"}));
  EXPECT_EQ(refreshed, 0);
  changes.clear();
  push(1050, 1, 650);
  EXPECT_EQ(changes, (std::vector<std::string>{"gold 1050", "first 1", "recharge 650"}));
  EXPECT_EQ(refreshed, 1);
}

}  // namespace
