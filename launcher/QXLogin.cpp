/*
 * Runs the login screen from building its panel to opening the game connection. The constructor
 * shows the panel and starts loading the server list, and a timer repeats the load until a list
 * has arrived; the chosen server's type then decides between the login box and the begin-game
 * part. Both ways lead to connect(). On a test platform the password is checked over a separate
 * login connection, and the answer, a timeout or a lost link ends the check; on other platforms
 * the game connection is opened directly.
 */
#include "launcher/QXLogin.h"

#include <cmath>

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
#include "launcher/QXLoginPlatform.h"
#include "network/QXConnectionManager.h"
#include "network/QXDownwardProtocol.h"
#include "network/QXSendPackage.h"
#include "network/QXSendProtector.h"
#include "network/QXUpwardProtocol.h"
#include "platform/QXBasePlatform.h"
#include "runtime/Http.h"
#include "runtime/Log.h"
#include "runtime/Timer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/TextBox.h"
#include "runtime/numbers.h"
#include "runtime/render/TextOptions.h"

using runtime::amf::Value;
using runtime::display::EventType;
using runtime::display::TextBox;

namespace {
// Set once by the headless program before the run; no game state.
std::optional<QXLogin::AutoLogin> autoLogin;

struct ServerAddress {
  std::string host;
  int port = 0;
  std::string tunnel;
};

// A null parent or one that is no group gives null, so lookups can be chained without tests: with
// no login box, childOf(box, "txt_pwd") is simply null.
runtime::display::Node* childOf(runtime::display::Node* parent, std::string_view name) {
  return parent != nullptr && parent->asGroup() != nullptr ? parent->asGroup()->childByName(name) : nullptr;
}

// An entry of the server list, or the chosen server: area, name and status.
void showServer(runtime::display::Node& entry, const QXServiceConfigInfo& server) {
  const auto text = [&](std::string_view name) { return dynamic_cast<TextBox*>(childOf(&entry, name)); };
  if (auto* area = text("txt_service")) area->setText(server.area);
  if (auto* name = text("txt_name")) name->setText(server.name);
  if (auto* status = text("txt_status")) {
    // Status 0 needs the HTML setter for its bold red markup; every other status gets the same
    // plain label.
    if (server.status == 0) {
      status->setHtmlText("<font color='#ff0000'><b>火爆</b></font>");
    } else {
      status->setText("老服");
    }
  }
}

// The host type names a child of appServer, so a type "x" reads "appServer.x", while the port and
// the tunnel are the same for every type. Without a configuration the host and tunnel stay empty
// and the port 0.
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

// Must be set before the first list answer, which reads it once to decide whether to log in; an
// empty value turns automatic login off.
void QXLogin::setAutoLogin(std::optional<AutoLogin> login) { autoLogin = std::move(login); }

QXLogin::QXLogin(IStartupHost& host) : loop_(QXCoreServices::loop()), host_(host) {
  // The password answer arrives under its protocol number written as text. Both ways of losing a
  // link share one handler, which sorts out whether the link was the login one.
  keys_.registerFunction<&QXLogin::onCheckPwd>(std::to_string(QXDownwardProtocol::CHECK_PWD), this);
  keys_.registerFunction<&QXLogin::onLinkLost>(QXConnectionManager::CONNECT_FAILED, this);
  keys_.registerFunction<&QXLogin::onLinkLost>(QXConnectionManager::CONNECT_CLOSE, this);
  // Read before showPanel(), whose final refresh writes the remembered id into the field. The
  // cached text goes through the same restriction as typed text.
  if (const auto& cache = QXSession::localCache()) {
    userId_ = QXLoginInput::restrict(cache->getData("defaultUserId", Value(std::string())).toText(),
                                     QXLoginInput::USER_ID_MAX_CHARS);
  }
  showPanel();
  runtime::trace(runtime::LogLevel::Info, "[startup]login module shown");
  // A wait window that is already open is left as it is. Either the arrived list or the first
  // failed load closes it.
  if (!QXPlayerWaitWin::playerWaitView()) QXPlayerWaitWin::open("服务器列表加载中，请稍等...");
  loadServiceList();
  // The timer serves both as the retry and as the clean-up: a tick without a list loads again, the
  // first tick after its arrival ends the timer.
  listTimer_ = std::make_unique<runtime::Timer>(loop_, LIST_RETRY_MS);
  listTick_ = listTimer_->onTimer([this] { onServiceListTick(); });
  listTimer_->start();
}

// A headless run logs in once the first list load has answered (or failed),
// so it uses the same server settings on every run.
void QXLogin::showPanel() {
  // The module's bundle went into the program's shared class space.
  const auto symbol = QXAssetClassLoader::getAppClass("LoginPanel");
  // Without the skin none of the part pointers below is set. The other methods test the parts for
  // null, so the list load and the connection logic go on without a panel.
  if (!symbol) {
    runtime::trace(runtime::LogLevel::Error, "[QXLogin]the login skin defines no class LoginPanel");
    return;
  }
  auto panel = symbol->create();
  addChild(panel);
  panel_ = panel.get();
  runtime::display::Node* box = childOf(panel_, "mc_login_box");
  loginBox_ = box;
  beginGame_ = childOf(panel_, "mc_begin_game");
  service_ = childOf(panel_, "mc_service");
  services_ = childOf(panel_, "mc_services");
  userIdField_ = dynamic_cast<TextBox*>(childOf(box, "txt_userId"));
  passwordField_ = dynamic_cast<TextBox*>(childOf(box, "txt_pwd"));
  errorField_ = dynamic_cast<TextBox*>(childOf(box, "txt_errior"));
  for (TextBox* field : {userIdField_, passwordField_}) {
    if (field == nullptr) continue;
    field->setInput(true);
    field->setRestrict(QXLoginInput::RESTRICT);
    // Size and colour are read back from the field, so the skin's own values are kept.
    field->setFormat(field->format().size, field->format().color, true);
  }
  // Only the user id has a length limit; the password is restricted by character alone, matching
  // NO_LIMIT in onFieldChange().
  if (userIdField_ != nullptr) userIdField_->setMaxChars(static_cast<int>(QXLoginInput::USER_ID_MAX_CHARS));
  if (passwordField_ != nullptr) runtime::render::setDisplayAsPassword(*passwordField_, true);
  if (errorField_ != nullptr) {
    errorField_->setFormat(errorField_->format().size, 0xff0000, false);
    errorField_->setMouseEnabled(false);
  }
  notice_ = childOf(panel_, "mc_notice");
  noticeField_ = dynamic_cast<TextBox*>(childOf(notice_, "txt_notice"));
  if (notice_ != nullptr) notice_->setVisible(false);
  if (auto* close = childOf(notice_, "btn_close_notice")) close->setVisible(false);
  showServerList(false);
  // The store's game centre: shown only when the launcher offers one.
  if (auto* centre = childOf(panel_, "btn_stelmo")) centre->setVisible(static_cast<bool>(QXAppStatus::centerSDK));
  // One listener on the panel serves its buttons and server entries, and onPanelClick() finds the
  // part from the event's target. The returned handles are kept so that onRemove() can end the
  // subscriptions.
  panelClicks_ = panel->on(EventType::Click, [this](runtime::display::Event& event) { onPanelClick(event); });
  panelKeys_ = panel->on(EventType::KeyDown, [this](runtime::display::Event& event) {
    if (event.keyCode() == runtime::display::kKeyEnter) login();
  });
  fieldChanges_ = panel->on(EventType::Change, [this](runtime::display::Event&) { onFieldChange(); });
  showFrames();
  refreshPanel();
}

// Copies the module's values into the fields. onFieldChange() calls this during typing, so a field
// that already holds the value is not written again; only text the rules altered is put back.
void QXLogin::refreshPanel() {
  if (userIdField_ != nullptr && userIdField_->text() != userId_) userIdField_->setText(userId_);
  // Masked by the field itself.
  if (passwordField_ != nullptr && passwordField_->text() != password_) passwordField_->setText(password_);
  if (errorField_ != nullptr) errorField_->setText(error_);
}

void QXLogin::onFieldChange() {
  // The fields already refuse what the rules refuse; the rules are applied
  // again so that the module's values never leave them.
  if (userIdField_ != nullptr) userId_ = QXLoginInput::restrict(userIdField_->text(), QXLoginInput::USER_ID_MAX_CHARS);
  if (passwordField_ != nullptr) password_ = QXLoginInput::restrict(passwordField_->text(), QXLoginInput::NO_LIMIT);
  refreshPanel();
}

// A click usually lands on something inside a part. A click on txt_name within mc_service_2
// matches nothing at first, then its parent matches as an entry and server 2 is chosen.
void QXLogin::onPanelClick(runtime::display::Event& event) {
  // The named part clicked: the target or the nearest named ancestor below the panel.
  for (runtime::display::Node* n = event.target(); n != nullptr && n != panel_; n = n->parent()) {
    const std::string& name = n->name();
    if (name == "btn_login") return login();
    if (name == "btn_enter_game") return beginGame();
    if (name == "btn_close_notice") {
      noticeShown_ = false;
      if (notice_ != nullptr) notice_->setVisible(false);
      return;
    }
    if (name == "btn_stelmo") {
      if (QXAppStatus::centerSDK) QXAppStatus::centerSDK();
      return;
    }
    // The parent test admits only direct entries of the list. "mc_service" and "mc_services" lack
    // the final underscore and do not match this prefix.
    if (name.starts_with("mc_service_") && n->parent() == services_) {
      const std::string_view digits = std::string_view(name).substr(std::string_view("mc_service_").size());
      const double position = runtime::textToNumber(digits);
      // A suffix that is empty or no finite number chooses nothing, but the click still closes the
      // list.
      if (!digits.empty() && std::isfinite(position)) chooseServer(runtime::cutInt32(position));
      showServerList(false);
      return;
    }
    if (n == service_) return showServerList(true);
  }
}

void QXLogin::showServerList(bool shown) {
  if (services_ == nullptr) return;
  services_->setVisible(shown);
  // Entries are filled again at each opening; before a list has arrived fillServerEntries()
  // returns at once.
  if (shown) fillServerEntries();
}

// Puts the current frame labels on the two parts. Callers change loginFrame_ or beginGameFrame_
// first and then call this; a part that is missing or no Clip is skipped.
void QXLogin::showFrames() {
  const auto frame = [](runtime::display::Node* parent, std::string_view name, const std::string& label) {
    if (auto* clip = dynamic_cast<runtime::display::Clip*>(childOf(parent, name))) clip->gotoAndStop(std::string_view(label));
  };
  frame(loginBox_, "mc_login", loginFrame_);
  if (auto* clip = dynamic_cast<runtime::display::Clip*>(beginGame_)) clip->gotoAndStop(std::string_view(beginGameFrame_));
}

void QXLogin::fillServerEntries() {
  if (services_ == nullptr || services_->asGroup() == nullptr || !list_) return;
  auto& group = *services_->asGroup();
  const auto& servers = list_->getServiceList();
  // The list's entries, one further child (its background) aside.
  const int entries = static_cast<int>(group.numChildren()) - 1;
  // With 11 children there are 10 entries, 0 to 9. Three servers then show entries 0 to 2 and hide
  // 3 to 9; servers beyond the last entry are not displayed.
  for (int i = 0; i < entries; ++i) {
    runtime::display::Node* entry = group.childByName("mc_service_" + std::to_string(i));
    if (entry == nullptr) continue;
    const bool has = static_cast<std::size_t>(i) < servers.size();
    entry->setVisible(has);
    if (has) showServer(*entry, servers[static_cast<std::size_t>(i)]);
  }
}

// Reached after a list, after a failed load and when there is no configuration, but only the first
// call counts, so automatic login starts at most once.
void QXLogin::onFirstListAnswer() {
  if (firstAnswer_) return;
  firstAnswer_ = true;
  if (!autoLogin) return;
  const AutoLogin fill = *autoLogin;
  std::weak_ptr<bool> alive = alive_;
  // Posted so that the login starts after the current list callback has returned. The screen may
  // be gone by then, hence the two tests. Which way is taken follows the box that chooseServer()
  // last showed.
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
  if (!http_) http_ = std::make_shared<runtime::HttpClient>(loop_);
  auto list = std::make_shared<QXServiceConfigFile>(
      *config, [http = std::weak_ptr<runtime::HttpClient>(http_)](const std::string& url,
                                                                   std::function<void(tables::FetchResult)> done) {
        // The fetch function holds the client weakly, so a list load does not keep it alive; once
        // the client is gone no request is made.
        const auto client = http.lock();
        if (!client) return;
        client->get(
            url,
            [done = std::move(done)](const runtime::HttpResult& result) {
              // A transport error is told apart from an answer with a failing status, which is
              // reported as, for example, "HTTP 404".
              if (!result.ok()) return done({false, {}, result.error});
              if (!result.success()) return done({false, {}, "HTTP " + std::to_string(result.status)});
              done({true, result.text(), {}});
            },
            runtime::HttpOptions{LIST_TIMEOUT_MS});
      });
  std::weak_ptr<bool> alive = alive_;
  // The callback is stored in the list itself, so a strong pointer here would form a cycle and the
  // list would never be freed.
  std::weak_ptr<QXServiceConfigFile> weakList = list;
  list->onConfigLoadComplete = [this, alive, weakList] {
    if (alive.expired() || removed_) return;
    if (auto done = weakList.lock()) fillFromList(done);
    onFirstListAnswer();
  };
  list->onError = [this, alive](const std::string& why) {
    if (alive.expired()) return;
    runtime::trace(runtime::LogLevel::Warn, "[QXLogin]server list: " + why);
    // The first wait gives way to the reason; later ticks try again quietly,
    // leaving the field to the player's own attempts (a running check owns it).
    if (!listArrived_ && listWaitShown_ && !checking_) {
      listWaitShown_ = false;
      QXPlayerWaitWin::close();
      showError(why);
    }
    onFirstListAnswer();
  };
  // The callbacks hold the list only weakly, so this vector is what keeps the load alive after the
  // method returns.
  listLoads_.push_back(std::move(list));
}

void QXLogin::onServiceListTick() {
  if (!listArrived_) return loadServiceList();
  QXPlayerWaitWin::close();
  listTick_.reset();
  listTimer_->stop();
  // This runs inside the timer's own callback, so the timer must not be destroyed here and is
  // handed to the loop instead. listTimer_ is null afterwards, which is why onRemove() and the
  // destructor test it.
  loop_.deferRelease(std::shared_ptr<runtime::Timer>(std::move(listTimer_)));
}

void QXLogin::fillFromList(const std::shared_ptr<QXServiceConfigFile>& list) {
  listArrived_ = true;
  // Must come before chooseServer() and fillServerEntries(), which both return at once while list_
  // is null.
  list_ = list;
  const auto& cache = QXSession::localCache();
  int id = cache ? cache->getData("serviceId", Value(0)).toInt() : 0;
  const int last = static_cast<int>(list->getServiceList().size()) - 1;
  // A remembered id may exceed a list that has become shorter: with 3 servers the last is 2, so a
  // saved 5 becomes 0. An empty list has last -1 and also gives 0.
  if (id > last) id = 0;
  chooseServer(id);
  const std::string version = list->noticeVersion();
  const std::string seen = cache ? cache->getData("noticeVer", Value(std::string())).toText() : std::string();
  // A notice version differing from the remembered one shows the notice and is remembered at once,
  // so the next start with that version hides it. A notice without a version is shown every time.
  noticeShown_ = version.empty() || version != seen;
  if (noticeShown_ && cache) cache->setData("noticeVer", Value(version));
  if (notice_ != nullptr) notice_->setVisible(noticeShown_);
  if (auto* close = childOf(notice_, "btn_close_notice")) close->setVisible(noticeShown_);
  if (noticeField_ != nullptr && noticeShown_) noticeField_->setHtmlText(list->getNoticeContext());
  fillServerEntries();
  QXPlayerWaitWin::close();
  runtime::trace(runtime::LogLevel::Info,
                 "[ui]login servers " + std::to_string(list->getServiceList().size()) + ", notice " +
                     (noticeShown_ ? "shown" : "hidden"));
}

// The id is a position in the list. It is stored in the list, the module and the cache as given;
// only the display falls back to the first server when it is out of range, and with an empty list
// the panel stays unchanged.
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
  // Type 0 shows the begin-game part, any other type the login box, never both.
  // onFirstListAnswer() reads the same flag to pick its way in.
  loginBoxShown_ = shown->type != 0;
  if (loginBox_ != nullptr) loginBox_->setVisible(loginBoxShown_);
  if (beginGame_ != nullptr) beginGame_->setVisible(!loginBoxShown_);
  if (service_ != nullptr) showServer(*service_, *shown);
}

// Repeats the timer clean-up of onRemove() for an object destroyed without being removed; after a
// removal these steps find nothing left to cancel.
QXLogin::~QXLogin() {
  *alive_ = false;
  cancelCheckTimer();
  listTick_.reset();
  if (listTimer_) listTimer_->stop();
}

void QXLogin::onRemove() {
  // The object can outlive its removal from the screen, so pending callbacks cannot rely on alive_
  // alone; the flag tells them to leave the session and the panel untouched.
  removed_ = true;
  panelClicks_.reset();
  panelKeys_.reset();
  fieldChanges_.reset();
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

// Replaces both values outright, unlike the two typing methods, which add to what is there.
// Automatic login uses it, and the same restrictions apply.
void QXLogin::setFields(std::string_view userId, std::string_view password) {
  userId_ = QXLoginInput::restrict(userId, QXLoginInput::USER_ID_MAX_CHARS);
  password_ = QXLoginInput::restrict(password, QXLoginInput::NO_LIMIT);
  refreshPanel();
}

void QXLogin::showError(const std::string& text) {
  // Kept in error_ as well as shown, because the failure paths pass error_ to the automatic
  // login's onFailed after calling this.
  error_ = text;
  refreshPanel();
  runtime::trace(runtime::LogLevel::Info, "[login]" + text);
}

// Both tests run, and the later message replaces the earlier: with both fields empty the player
// reads the one about the password. Good input clears an old error.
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

// checking_ makes a second click or Enter during a running check do nothing.
void QXLogin::login() {
  if (checking_ || !checkInput()) return;
  connect();
}

// Skips the input check, since this way in is offered without the login box.
void QXLogin::beginGame() {
  if (checking_) return;
  beginGameFrame_ = "frame_disabled";
  showFrames();
  connect();
}

void QXLogin::connect() {
  const ServerAddress address = serverAddress(host_);
  const auto platform = QXBasePlatform::getCurrPlatform();
  if (!platform->isTestPlatform()) {
    // Store platforms log in through their own check on the game connection.
    QXSession::loginConnectionManager()->disConnect();
    QXSession::nonFightConnectionManager()->connect(address.host, address.port, address.tunnel);
    loginPlatform_.connectionServerForPlatform(platform);
    return;
  }
  // Set before connecting, because onLinkLost() ignores a lost link while no check is running. The
  // branch above leaves it unset and so starts no check timeout.
  checking_ = true;
  QXSession::loginConnectionManager()->connect(address.host, address.port, address.tunnel);
  // Saved before the answer is known, so the id is offered again at the next start even if the
  // password is refused.
  if (const auto& cache = QXSession::localCache()) cache->setData("defaultUserId", Value(userId_));
  sendCheck();
}

void QXLogin::sendCheck() {
  std::weak_ptr<bool> alive = alive_;
  // checkTimer_ serves two waits, the delay of a held-back check and the timeout of a sent one,
  // never both at once. The flag covers either, so cancelCheckTimer() stops whichever is pending.
  checkTimerRunning_ = true;
  if (!QXSendPackage::send(*QXSession::loginConnectionManager(), QXUpwardProtocol::CHECK_PWD,
                           Value::object({{"userid", Value(userId_)}, {"pwd", Value(password_)}}))) {
    // The repeat guard held the check back (Enter pressed again just after
    // the last check): it goes out once the guard's interval is over, with
    // the fields as they are then; nothing waits for an answer meanwhile.
    checkTimer_ = loop_.addTimer(QXSendProtector::REPEAT_INTERVAL_MS, [this, alive] {
      if (alive.expired()) return;
      // This timer has fired and its id is spent; sendCheck() sets the flag again for the next
      // one.
      checkTimerRunning_ = false;
      if (checking_ && !removed_) sendCheck();
    });
    return;
  }
  runtime::trace(runtime::LogLevel::Info, "[startup]check password " + userId_);
  // The timeout counts from the check that was really sent, so time spent held back is not part of
  // it.
  checkTimer_ = loop_.addTimer(CHECK_TIMEOUT_MS, [this, alive] {
    if (!alive.expired()) onCheckTimeout();
  });
}

void QXLogin::cancelCheckTimer() {
  // Avoids cancelling an id that was never set or has already fired, and makes repeated calls
  // harmless.
  if (!checkTimerRunning_) return;
  loop_.cancelTimer(checkTimer_);
  checkTimerRunning_ = false;
}

void QXLogin::onCheckTimeout() {
  checkTimerRunning_ = false;
  // Cleared before disConnect(), so that a close event raised by our own disconnecting is not
  // taken by onLinkLost() for a second failure.
  checking_ = false;
  QXSession::loginConnectionManager()->disConnect();
  showError(QXCoreServices::localMessage("loginTimeOut"));
  if (autoLogin && autoLogin->onFailed) autoLogin->onFailed(error_);
}

void QXLogin::onLinkLost(QXConnectionManager* const& manager) {
  // Only the password check's own link, while the check waits for it. The
  // player reads it where he typed, and may try again at once.
  if (!checking_ || manager == nullptr || manager != QXSession::loginConnectionManager().get()) return;
  cancelCheckTimer();
  checking_ = false;
  manager->disConnect();
  showError(QXCoreServices::localMessage("connectSeversLost"));
  if (autoLogin && autoLogin->onFailed) autoLogin->onFailed(error_);
}

void QXLogin::onCheckPwd(const Value& body) {
  // An answer arriving after a timeout or a lost link finds no check running and is dropped.
  if (!checking_) return;
  cancelCheckTimer();
  checking_ = false;
  // The login connection has done its work whether the password was accepted or refused; the game
  // uses a connection of its own.
  QXSession::loginConnectionManager()->disConnect();
  if (!body["isLogin"].toBool()) {
    showError("密码不正确");
    // The fields keep their text, but the next typing replaces the password
    // instead of adding to the refused one.
    if (passwordField_ != nullptr) passwordField_->selectAll();
    if (autoLogin && autoLogin->onFailed) autoLogin->onFailed(error_);
    return;
  }
  runtime::trace(runtime::LogLevel::Info, "[startup]password accepted");
  loginFrame_ = "frame_disabled";
  showFrames();
  // The platform receives the accepted credentials before the game connection is started below, so
  // they are in place by the time it opens.
  if (const auto& platform = QXSession::currentPlatform()) {
    platform->setParams(Value::object({{"userIdStr", Value(userId_)}, {"passwordStr", Value(password_)}}));
  }
  const ServerAddress address = serverAddress(host_);
  runtime::trace(runtime::LogLevel::Info,
                 "[startup]connect " + address.host + ":" + std::to_string(address.port));
  QXSession::nonFightConnectionManager()->connect(address.host, address.port, address.tunnel);
}
