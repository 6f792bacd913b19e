#include "launcher/QXLogin.h"

#include "core/QXCoreServices.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "launcher/IStartupHost.h"
#include "launcher/QXLoadConfig.h"
#include "launcher/QXLoginInput.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Log.h"

using runtime::amf::Value;

namespace {
// Set once by the headless program before the run; no game state.
std::optional<QXLogin::AutoLogin> autoLogin;

struct ServerAddress {
  std::string host;
  int port = 0;
  std::string tunnel;
};

ServerAddress serverAddress(IStartupHost& host) {
  ServerAddress address;
  const auto& config = QXSession::xmlConfig();
  if (!config) return address;
  const std::string kind = host.getConnectServerIPType();
  address.host = config->getConfigInfoByUrl("appServer." + kind).text();
  address.port = config->getConfigInfoByUrl("appServer.port").toInt();
  address.tunnel = config->getConfigInfoByUrl("httpAngentServerURL").text();
  return address;
}
}  // namespace

void QXLogin::setAutoLogin(std::optional<AutoLogin> login) { autoLogin = std::move(login); }

QXLogin::QXLogin(IStartupHost& host) : loop_(QXCoreServices::loop()), host_(host) {
  keys_.registerFunction<&QXLogin::onCheckPwd>(std::to_string(QXDownwardProtocol::CHECK_PWD), this);
  if (const auto& cache = QXSession::localCache()) {
    userId_ = QXLoginInput::restrict(cache->getData("defaultUserId", Value(std::string())).toText(),
                                     QXLoginInput::USER_ID_MAX_CHARS);
  }
  runtime::trace(runtime::LogLevel::Info, "[startup]login module shown");
  if (autoLogin) {
    const AutoLogin fill = *autoLogin;
    std::weak_ptr<bool> alive = alive_;
    loop_.post([this, alive, fill] {
      if (alive.expired()) return;
      setFields(fill.userId, fill.password);
      login();
    });
  }
}

QXLogin::~QXLogin() {
  *alive_ = false;
  cancelCheckTimer();
}

void QXLogin::onRemove() {
  cancelCheckTimer();
  keys_.close();
  QXModule::onRemove();
}

void QXLogin::typeUserId(std::string_view typed) {
  userId_ = QXLoginInput::type(userId_, typed, QXLoginInput::USER_ID_MAX_CHARS);
}

void QXLogin::typePassword(std::string_view typed) {
  password_ = QXLoginInput::type(password_, typed, QXLoginInput::NO_LIMIT);
}

void QXLogin::setFields(std::string_view userId, std::string_view password) {
  userId_ = QXLoginInput::restrict(userId, QXLoginInput::USER_ID_MAX_CHARS);
  password_ = QXLoginInput::restrict(password, QXLoginInput::NO_LIMIT);
}

void QXLogin::showError(const std::string& text) {
  error_ = text;
  runtime::trace(runtime::LogLevel::Info, "[login]" + text);
}

bool QXLogin::checkInput() {
  bool ok = true;
  if (userId_.empty()) {
    showError("用户名不能为空");
    ok = false;
  }
  if (password_.empty()) {
    showError("密码不能为空");
    ok = false;
  }
  if (ok) error_.clear();
  return ok;
}

void QXLogin::login() {
  if (checking_ || !checkInput()) return;
  connect();
}

void QXLogin::connect() {
  const ServerAddress address = serverAddress(host_);
  const auto platform = QXBasePlatform::getCurrPlatform();
  if (!platform->isTestPlatform()) {
    // Store platforms log in through their own check on the game connection.
    QXSession::loginConnectionManager()->disConnect();
    QXSession::nonFightConnectionManager()->connect(address.host, address.port, address.tunnel);
    platform->checkLoginUser({}, [platform] {
      QXSendPackage::send(*QXSession::nonFightConnectionManager(), QXUpwardProtocol::LOGIN, platform->getParams());
    });
    return;
  }
  checking_ = true;
  runtime::trace(runtime::LogLevel::Info, "[startup]check password " + userId_);
  auto& link = *QXSession::loginConnectionManager();
  link.connect(address.host, address.port, address.tunnel);
  if (const auto& cache = QXSession::localCache()) cache->setData("defaultUserId", Value(userId_));
  QXSendPackage::send(link, QXUpwardProtocol::CHECK_PWD,
                      Value::object({{"userid", Value(userId_)}, {"pwd", Value(password_)}}));
  std::weak_ptr<bool> alive = alive_;
  checkTimerRunning_ = true;
  checkTimer_ = loop_.addTimer(CHECK_TIMEOUT_MS, [this, alive] {
    if (!alive.expired()) onCheckTimeout();
  });
}

void QXLogin::cancelCheckTimer() {
  if (!checkTimerRunning_) return;
  loop_.cancelTimer(checkTimer_);
  checkTimerRunning_ = false;
}

void QXLogin::onCheckTimeout() {
  checkTimerRunning_ = false;
  checking_ = false;
  QXSession::loginConnectionManager()->disConnect();
  showError(QXCoreServices::localMessage("loginTimeOut"));
  if (autoLogin && autoLogin->onFailed) autoLogin->onFailed(error_);
}

void QXLogin::onCheckPwd(const Value& body) {
  if (!checking_) return;
  cancelCheckTimer();
  checking_ = false;
  QXSession::loginConnectionManager()->disConnect();
  if (!body["isLogin"].toBool()) {
    showError("密码不正确");
    if (autoLogin && autoLogin->onFailed) autoLogin->onFailed(error_);
    return;
  }
  runtime::trace(runtime::LogLevel::Info, "[startup]password accepted");
  loginFrame_ = "frame_disabled";
  if (const auto& platform = QXSession::currentPlatform()) {
    platform->setParams(Value::object({{"userIdStr", Value(userId_)}, {"passwordStr", Value(password_)}}));
  }
  const ServerAddress address = serverAddress(host_);
  runtime::trace(runtime::LogLevel::Info,
                 "[startup]connect " + address.host + ":" + std::to_string(address.port));
  QXSession::nonFightConnectionManager()->connect(address.host, address.port, address.tunnel);
}
