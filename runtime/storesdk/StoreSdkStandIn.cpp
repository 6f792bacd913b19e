#include "runtime/storesdk/StoreSdkStandIn.h"

#include <cstdio>

#include "runtime/Http.h"
#include "runtime/storesdk/StoreSdkHost.h"

namespace runtime::storesdk {

namespace {
// Whole currency units of an amount in hundredths, for the dialog.
std::string units(const std::string& hundredths) {
  try {
    const long long value = std::stoll(hundredths);
    return std::to_string(value / 100) + (value % 100 != 0 ? "." + std::to_string(value % 100) : "");
  } catch (const std::exception&) {
    return hundredths;
  }
}
}  // namespace

StoreSdkStandIn::StoreSdkStandIn(HostSource host, std::function<unsigned long long()> random)
    : host_(std::move(host)), random_(std::move(random)) {}

std::string StoreSdkStandIn::call(const std::string& name, const std::vector<extension::Argument>& args) {
  if (name == "vindel_function_init") {
    init(args);
  } else if (name == "vindel_function_login") {
    login();
  } else if (name == "vindel_function_pay") {
    pay(args);
  } else if (name == "vindel_function_exitgame") {
    exitGame();
  } else if (name == "vindel_function_exit") {
    if (StoreSdkHost* host = host_()) host->closeDialog();
  }
  return "";
}

void StoreSdkStandIn::init(const std::vector<extension::Argument>& args) {
  init_.fixedPay = extension::textArgument(args, 0);
  init_.appUserID = extension::textArgument(args, 4);
  init_.serverNotifyURL = extension::textArgument(args, 5);
  init_.getTokenURL = extension::textArgument(args, 6);
  init_.getUserInfoURL = extension::textArgument(args, 7);
  later("VindelInit", "init");
}

void StoreSdkStandIn::later(const std::string& code, const std::string& level) {
  StoreSdkHost* host = host_();
  if (host == nullptr) return;
  host->post([self = weak_from_this(), code, level] {
    if (auto sdk = self.lock()) sdk->emitStatus({code, level});
  });
}

std::string StoreSdkStandIn::randomHex() {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", random_ ? random_() : 0ULL);
  return text;
}

void StoreSdkStandIn::login() {
  StoreSdkHost* host = host_();
  if (host == nullptr) return;
  host->showDialog({"StoreLoginDialog", "商店账号登录", "使用本机的商店账号登录游戏", {"btn_store_login"}},
                   [self = weak_from_this()](const std::string&) {
                     auto sdk = self.lock();
                     StoreSdkHost* now = sdk ? sdk->host_() : nullptr;
                     if (now == nullptr) return;
                     // The store's authorisation code of this login, traded for a token.
                     const std::string url = sdk->init_.getTokenURL + HttpClient::percentEncode(sdk->randomHex());
                     now->get(url, [self](long status, const std::string& body) {
                       auto inner = self.lock();
                       if (!inner) return;
                       if (status != 200 || body.empty()) {
                         inner->emitStatus({"VindelLogin", "未从应用服务器获取token"});
                         return;
                       }
                       inner->fetchUser(body);
                     });
                   });
}

void StoreSdkStandIn::fetchUser(const std::string& token) {
  StoreSdkHost* host = host_();
  if (host == nullptr) return;
  host->get(init_.getUserInfoURL + HttpClient::percentEncode(token),
            [self = weak_from_this(), token](long status, const std::string& body) {
              auto sdk = self.lock();
              if (!sdk) return;
              if (status == 200) sdk->emitStatus({"VindelLogin", "UserInfo=" + body});
              sdk->emitStatus({"VindelLogin", "0*登录成功*" + token});
            });
}

void StoreSdkStandIn::pay(const std::vector<extension::Argument>& args) {
  StoreSdkHost* host = host_();
  if (host == nullptr) return;
  const std::string title = extension::textArgument(args, 1);
  const std::string ext = extension::textArgument(args, 3);
  const std::string orderId = "VD" + randomHex();
  // The amount and the buyer are those of the init call just before.
  const std::string fixedPay = init_.fixedPay;
  const std::string appUserID = init_.appUserID;
  host->showDialog({"StorePayDialog", title, "购买金币，支付 " + units(fixedPay) + " 元",
                    {"btn_store_pay", "btn_store_cancel"}},
                   [self = weak_from_this(), orderId, fixedPay, appUserID, ext](const std::string& button) {
                     auto sdk = self.lock();
                     if (!sdk) return;
                     if (button != "btn_store_pay") {
                       sdk->emitStatus({"VindelPay", "errorCode:1;orderId:" + orderId});
                       return;
                     }
                     sdk->notifyPaid(orderId, fixedPay, appUserID, ext);
                   });
}

void StoreSdkStandIn::notifyPaid(const std::string& orderId, const std::string& fixedPay,
                                 const std::string& appUserID, const std::string& ext) {
  StoreSdkHost* host = host_();
  if (host == nullptr) return;
  const std::string url = HttpClient::withQuery(
      init_.serverNotifyURL, {{"orderId", orderId}, {"amount", fixedPay}, {"user", appUserID}, {"ext", ext}});
  host->get(url, [self = weak_from_this(), orderId, fixedPay](long status, const std::string&) {
    auto sdk = self.lock();
    if (!sdk) return;
    if (status == 200) {
      sdk->emitStatus({"VindelPay", "errorCode:0;orderId:" + orderId + ";amount:" + fixedPay});
    } else {
      sdk->emitStatus({"VindelPay", "errorCode:2;orderId:" + orderId});
    }
  });
}

void StoreSdkStandIn::exitGame() {
  StoreSdkHost* host = host_();
  if (host == nullptr) return;
  host->showDialog({"StoreExitDialog", "退出游戏", "确定要退出游戏吗？", {"btn_store_exit", "btn_store_back"}},
                   [self = weak_from_this()](const std::string& button) {
                     if (auto sdk = self.lock())
                       sdk->emitStatus({"VindelExitGame", button == "btn_store_exit" ? "exit" : "back"});
                   });
}

}  // namespace runtime::storesdk
