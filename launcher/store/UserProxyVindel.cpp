/*
 * Turns the store extension's raw statuses into the launcher's user events. initSDK puts the
 * listener on the extension and starts the SDK; login and pay then send calls out, and the answers
 * come back through onStatus, which picks a handler by event code. Login answers fill values_,
 * which the getters read, while retries_ counts the failed tries in a row. The extension must
 * outlive the proxy, because the destructor still clears the listener on it.
 */
#include "launcher/store/UserProxyVindel.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "launcher/QXAppStatus.h"
#include "launcher/store/VindelEvents.h"
#include "launcher/store/VindelExtension.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"

namespace {

constexpr const char* USER_INFO = "UserInfo=";
constexpr const char* NO_TOKEN = "未从应用服务器获取";
constexpr std::size_t SESSION_MIN_LENGTH = 33;
// A player's id and name: more than this is not a user record.
constexpr std::size_t USER_INFO_MAX_BYTES = 4096;

// Keeps empty pieces, so the result has at least one: "a*b*" gives "a", "b" and "". The separator
// must not be empty, or the search would match without moving forward.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
    pieces.push_back(text.substr(from, at - from));
  pieces.push_back(text.substr(from));
  return pieces;
}

// The value of "key:" in a "k:v;k:v" pay level, or none.
std::optional<std::string> payField(const std::string& level, const std::string& key) {
  for (const std::string& piece : split(level, ";")) {
    // The key has to start its piece, so it is not found inside a longer key. Later colons stay in
    // the value: "orderId:a:b" gives "a:b".
    if (piece.rfind(key + ":", 0) == 0) return piece.substr(key.size() + 1);
  }
  return std::nullopt;
}

// Takes an id or name sent as a string or as a whole number, so 42 becomes "42"; null, fractions
// and other kinds give none.
std::optional<std::string> jsonText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return std::nullopt;
}

}  // namespace

UserProxyVindel::UserProxyVindel(VindelExtension& extension, VindelSettings settings)
    : extension_(extension), settings_(std::move(settings)) {}

// The listener captures this proxy, so it must not stay on the extension after the proxy is gone.
UserProxyVindel::~UserProxyVindel() { extension_.onStatus = nullptr; }

bool UserProxyVindel::available() const { return QXAppStatus::available(); }

void UserProxyVindel::initSDK() {
  // Set before the start call, so that a status raised during the call already finds its listener.
  extension_.onStatus = [this](const runtime::extension::StatusEvent& event) { onStatus(event); };
  landscape_ = true;
  extension_.VindelInit(settings_.fixedPay, settings_.notFixed, settings_.rate, settings_.productID,
                        settings_.appUserID, settings_.serverNotifyURL(), settings_.getTokenURL(),
                        settings_.getUserInfoURL());
}

void UserProxyVindel::login() {
  retries_ = 0;
  callLogin();
}

void UserProxyVindel::callLogin() {
  if (available()) extension_.VindelLogIn(landscape_, false);
}

// With a limit of 3, the first three failures each log in again and the fourth reports
// LOGIN_FAILED, which makes four tries in all.
void UserProxyVindel::retryLogin() {
  if (++retries_ > MAX_LOGIN_RETRIES) {
    // Trying on without end would hold the player at a login that never comes.
    runtime::trace(runtime::LogLevel::Warn, "[store]login gave up after " + std::to_string(MAX_LOGIN_RETRIES) +
                                                " retries");
    retries_ = 0;
    dispatch(UserEvent::LOGIN_FAILED);
    return;
  }
  callLogin();
}

void UserProxyVindel::onStatus(const runtime::extension::StatusEvent& event) {
  if (event.code == VindelEvents::VINDEL_SDK_STATUS) {
    // pay() runs VindelInit again, so further init statuses can come; the launcher must not take
    // them for a new start.
    if (firstInit_) return;
    firstInit_ = true;
    dispatch(UserEvent::SDK_INIT);
  } else if (event.code == VindelEvents::VINDEL_LOGIN_STATUS) {
    onLoginStatus(event.level);
  } else if (event.code == VindelEvents::VINDEL_PAY_STATUS) {
    onPayStatus(event.level);
  } else if (event.code == VindelEvents::VINDEL_EXITGAME_STATUS) {
    onExitStatus(event.level);
  }
}

void UserProxyVindel::onLoginStatus(const std::string& level) {
  if (const std::vector<std::string> pieces = split(level, "*"); pieces.size() >= 3) {
    values_.sessionId = pieces[2];
    // The length counts UTF-16 units, not bytes: 32 asks for another try, 33 is a session.
    if (runtime::utf16Length(pieces[2]) >= SESSION_MIN_LENGTH) {
      retries_ = 0;
      setStatusHooks();
      dispatch(UserEvent::LOGIN_RESUTL);
    } else {
      retryLogin();
    }
    return;
  }
  if (level.find(NO_TOKEN) != std::string::npos) {
    retryLogin();
    return;
  }
  const std::vector<std::string> pieces = split(level, USER_INFO);
  // The size is checked before parsing, so an oversized text never reaches the parser.
  if (pieces.size() != 2 || pieces[1].size() > USER_INFO_MAX_BYTES) return;
  // Parsing without exceptions: broken JSON gives a discarded value, which fails the is_object
  // test below.
  const nlohmann::json info = nlohmann::json::parse(pieces[1], nullptr, false);
  if (!info.is_object() || !info.contains("data") || !info["data"].is_object()) return;
  const nlohmann::json& data = info["data"];
  const auto id = data.contains("id") ? jsonText(data["id"]) : std::nullopt;
  const auto name = data.contains("name") ? jsonText(data["name"]) : std::nullopt;
  // Id and name are taken together or not at all; otherwise the earlier values stay.
  if (!id || !name) return;
  values_.loginUin = id;
  values_.username = name;
}

void UserProxyVindel::setStatusHooks() {
  QXAppStatus::useSDKExit = true;
  // The hooks outlive the launcher's objects: they hold the extension, which lives as long as the process.
  QXAppStatus::exitSDK = [&extension = extension_] { extension.VindelExitGame(); };
  QXAppStatus::showFloatButton = [&extension = extension_](double, double, bool) { extension.SDKSetting(); };
}

void UserProxyVindel::pay(const std::string&, const std::string& productName, double price, double, double,
                          const std::string& description) {
  if (!available()) return;
  // Kept for the pay status, which may come without a usable amount.
  pendingPrice_ = price;
  // The SDK is started again for this purchase, with the price in hundredths: a price of 6 is sent
  // as "600". It must come before VindelPay.
  extension_.VindelInit(runtime::numberToText(price * 100), settings_.notFixed, settings_.rate, settings_.productID,
                        productName, settings_.serverNotifyURL(), settings_.getTokenURL(),
                        settings_.getUserInfoURL());
  extension_.VindelPay(true, settings_.title, settings_.storeUserId, description, "金币");
}

// Code 1 is a cancel, and a level without "errorCode:0" is an error.
// "errorCode:0;orderId:A7;amount:600" gives a record with order A7 and amount 6.
void UserProxyVindel::onPayStatus(const std::string& level) {
  const std::optional<std::string> code = payField(level, "errorCode");
  if (code == "1") {
    dispatch(UserEvent::PAY_CANCAL);
    return;
  }
  if (level.find("errorCode:0") == std::string::npos) {
    dispatch(UserEvent::PAY_ERROR);
    return;
  }
  // The order the store reports, with its own id and amount: two pays in
  // flight are two records, never the last price twice.
  QXPayRecord record;
  record.orderId = payField(level, "orderId").value_or("");
  record.orderAmount = pendingPrice_;
  if (const std::optional<std::string> hundredths = payField(level, "amount")) {
    const double amount = runtime::textToNumber(*hundredths);
    // An amount that is not a finite number leaves the price remembered by pay().
    if (std::isfinite(amount)) record.orderAmount = amount / 100;
  }
  dispatch(UserEvent::PAY_RESUTL, record);
}

void UserProxyVindel::onExitStatus(const std::string& level) {
  if (level != "exit") return;
  // The SDK's own exit runs before the launcher hears of it, as the launcher may react to SDK_EXIT
  // at once.
  extension_.ExitSDKHandle();
  dispatch(UserEvent::SDK_EXIT);
}

void UserProxyVindel::dispatch(const char* type, std::any data) {
  // Calls a copy, so a listener may replace onUserEvent while it runs.
  if (auto listener = onUserEvent) listener(UserEvent{type, std::move(data)});
}
