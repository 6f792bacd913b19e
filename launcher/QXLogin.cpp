#include "launcher/QXLogin.h"

#include "core/QXCoreServices.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXPlayerWaitWin.h"
#include "core/QXSession.h"
#include "launcher/IStartupHost.h"
#include "launcher/QXAppFile.h"
#include "launcher/QXAppStatus.h"
#include "launcher/QXAssetClassLoader.h"
#include "launcher/QXLoadConfig.h"
#include "launcher/QXServiceConfigFile.h"
#include "launcher/QXLoginInput.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXSendPackage.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Log.h"
#include "runtime/Timer.h"
#include "runtime/display/TextBox.h"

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
  showPanel();
  runtime::trace(runtime::LogLevel::Info, "[startup]login module shown");
  if (!QXPlayerWaitWin::playerWaitView()) QXPlayerWaitWin::open("服务器列表加载中，请稍等...");
  loadServiceList();
  listTimer_ = std::make_unique<runtime::Timer>(loop_, LIST_RETRY_MS);
  listTick_ = listTimer_->onTimer([this] { onServiceListTick(); });
  listTimer_->start();
}

// A headless run logs in once the first list load has answered (or failed),
// so it uses the same server settings on every run.
void QXLogin::showPanel() {
  // The module's bundle went into the program's shared class space.
  const auto symbol = QXAssetClassLoader::getAppClass("LoginPanel");
  if (!symbol) return;
  auto panel = symbol->create();
  addChild(panel);
  const auto find = [](runtime::display::Node* parent, std::string_view name) -> runtime::display::Node* {
    return parent != nullptr && parent->asGroup() != nullptr ? parent->asGroup()->childByName(name) : nullptr;
  };
  runtime::display::Node* box = find(panel.get(), "mc_login_box");
  loginBox_ = box;
  beginGame_ = find(panel.get(), "mc_begin_game");
  service_ = find(panel.get(), "mc_service");
  userIdField_ = dynamic_cast<runtime::display::TextBox*>(find(box, "txt_userId"));
  passwordField_ = dynamic_cast<runtime::display::TextBox*>(find(box, "txt_pwd"));
  errorField_ = dynamic_cast<runtime::display::TextBox*>(find(box, "txt_errior"));
  if (errorField_ != nullptr) errorField_->setFormat(errorField_->format().size, 0xff0000, false);
  notice_ = find(panel.get(), "mc_notice");
  noticeField_ = dynamic_cast<runtime::display::TextBox*>(find(notice_, "txt_notice"));
  if (notice_ != nullptr) notice_->setVisible(false);
  if (auto* services = find(panel.get(), "mc_services")) services->setVisible(false);
  // The store's game centre: shown only when the launcher offers one.
  if (auto* centre = find(panel.get(), "btn_stelmo")) centre->setVisible(static_cast<bool>(QXAppStatus::centerSDK));
  refreshPanel();
}

void QXLogin::refreshPanel() {
  if (userIdField_ != nullptr) userIdField_->setText(userId_);
  // Shown masked.
  if (passwordField_ != nullptr) passwordField_->setText(std::string(password_.size(), '*'));
  if (errorField_ != nullptr) errorField_->setText(error_);
}

void QXLogin::onFirstListAnswer() {
  if (firstAnswer_) return;
  firstAnswer_ = true;
  if (!autoLogin) return;
  const AutoLogin fill = *autoLogin;
  std::weak_ptr<bool> alive = alive_;
  loop_.post([this, alive, fill] {
    if (alive.expired() || removed_) return;
    setFields(fill.userId, fill.password);
    if (loginBoxShown_) {
      login();
    } else {
      beginGame();
    }
  });
}

void QXLogin::loadServiceList() {
  const auto& config = QXSession::xmlConfig();
  if (!config) return onFirstListAnswer();
  runtime::Loop* loop = &loop_;
  auto list = std::make_shared<QXServiceConfigFile>(
      *config, [loop](const std::string& url, std::function<void(tables::FetchResult)> done) {
        // The list is one of the application's files; the query keeps caches out.
        loop->post([url, done = std::move(done)] {
          const std::string bytes = QXAppFile::readFile(url);
          if (bytes.empty()) return done({false, {}, "no such file"});
          done({true, bytes, {}});
        });
      });
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<QXServiceConfigFile> weakList = list;
  list->onConfigLoadComplete = [this, alive, weakList] {
    if (alive.expired() || removed_) return;
    if (auto done = weakList.lock()) fillFromList(done);
    onFirstListAnswer();
  };
  list->onError = [this, alive](const std::string& why) {
    if (alive.expired()) return;
    runtime::trace(runtime::LogLevel::Warn, "[QXLogin]server list: " + why);
    onFirstListAnswer();
  };
  listLoads_.push_back(std::move(list));
}

void QXLogin::onServiceListTick() {
  if (!listArrived_) return loadServiceList();
  QXPlayerWaitWin::close();
  listTick_.reset();
  listTimer_->stop();
  loop_.deferRelease(std::shared_ptr<runtime::Timer>(std::move(listTimer_)));
}

void QXLogin::fillFromList(const std::shared_ptr<QXServiceConfigFile>& list) {
  listArrived_ = true;
  list_ = list;
  const auto& cache = QXSession::localCache();
  int id = cache ? cache->getData("serviceId", Value(0)).toInt() : 0;
  const int last = static_cast<int>(list->getServiceList().size()) - 1;
  if (id > last) id = 0;
  chooseServer(id);
  const std::string version = list->noticeVersion();
  const std::string seen = cache ? cache->getData("noticeVer", Value(std::string())).toText() : std::string();
  noticeShown_ = version.empty() || version != seen;
  if (noticeShown_ && cache) cache->setData("noticeVer", Value(version));
  if (notice_ != nullptr) notice_->setVisible(noticeShown_);
  if (noticeField_ != nullptr && noticeShown_) noticeField_->setHtmlText(list->getNoticeContext());
  QXPlayerWaitWin::close();
}

void QXLogin::chooseServer(int id) {
  if (!list_) return;
  list_->setServiceId(id);
  chosenServer_ = id;
  if (const auto& cache = QXSession::localCache()) cache->setData("serviceId", Value(id));
  const auto& servers = list_->getServiceList();
  const QXServiceConfigInfo* shown = nullptr;
  if (id >= 0 && static_cast<std::size_t>(id) < servers.size()) shown = &servers[static_cast<std::size_t>(id)];
  if (shown == nullptr && !servers.empty()) shown = &servers.front();
  if (shown == nullptr) return;
  loginBoxShown_ = shown->type != 0;
  if (loginBox_ != nullptr) loginBox_->setVisible(loginBoxShown_);
  if (beginGame_ != nullptr) beginGame_->setVisible(!loginBoxShown_);
  if (service_ != nullptr && service_->asGroup() != nullptr) {
    const auto text = [&](std::string_view name) {
      return dynamic_cast<runtime::display::TextBox*>(service_->asGroup()->childByName(name));
    };
    if (auto* area = text("txt_service")) area->setText(shown->area);
    if (auto* name = text("txt_name")) name->setText(shown->name);
    if (auto* status = text("txt_status")) {
      if (shown->status == 0) {
        status->setHtmlText("<font color='#ff0000'><b>火爆</b></font>");
      } else {
        status->setText("老服");
      }
    }
  }
}

QXLogin::~QXLogin() {
  *alive_ = false;
  cancelCheckTimer();
  listTick_.reset();
  if (listTimer_) listTimer_->stop();
}

void QXLogin::onRemove() {
  removed_ = true;
  cancelCheckTimer();
  listTick_.reset();
  if (listTimer_) listTimer_->stop();
  QXPlayerWaitWin::close();
  keys_.close();
  QXModule::onRemove();
}

void QXLogin::typeUserId(std::string_view typed) {
  userId_ = QXLoginInput::type(userId_, typed, QXLoginInput::USER_ID_MAX_CHARS);
  refreshPanel();
}

void QXLogin::typePassword(std::string_view typed) {
  password_ = QXLoginInput::type(password_, typed, QXLoginInput::NO_LIMIT);
  refreshPanel();
}

void QXLogin::setFields(std::string_view userId, std::string_view password) {
  userId_ = QXLoginInput::restrict(userId, QXLoginInput::USER_ID_MAX_CHARS);
  password_ = QXLoginInput::restrict(password, QXLoginInput::NO_LIMIT);
  refreshPanel();
}

void QXLogin::showError(const std::string& text) {
  error_ = text;
  refreshPanel();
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
  if (ok) {
    error_.clear();
    refreshPanel();
  }
  return ok;
}

void QXLogin::login() {
  if (checking_ || !checkInput()) return;
  connect();
}

void QXLogin::beginGame() {
  if (checking_) return;
  beginGameFrame_ = "frame_disabled";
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
