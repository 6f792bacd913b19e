#pragma once
// The test login module "login": a user id and a password, checked by the
// server on the login connection (CHECK_PWD), then handed to the test
// adapter; the start-up chain then logs in on the game connection.
//
// The password is never remembered (there is no protected credential store
// here, and it is not written in the clear anywhere); the user id is
// remembered in the local cache as "defaultUserId". A CHECK_PWD reply that
// never comes ends, after CHECK_TIMEOUT_MS, in a message in the error field
// and a closed login connection, so the player can try again.
//
// The server list ("servicesUrl") is fetched over HTTP while the module waits
// behind the wait window, again every 10 s until one arrives; a failed fetch
// shows its reason in the error field. The chosen server's settings replace
// those of the configuration.
//
// The panel takes the pointer and the keyboard: its two input fields take
// typing under the input rules (the password shown masked), a click on the
// chosen server opens the list and a click on an entry chooses it, the login
// button and Enter (13) on the panel log in, the notice's button closes it.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/QXFunctionScope.h"
#include "core/QXModule.h"
#include "launcher/QXLoginPlatform.h"
#include "runtime/Loop.h"
#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"

class IStartupHost;
class QXConnectionManager;
class QXServiceConfigFile;
namespace runtime {
class HttpClient;
class Timer;
namespace display {
class Event;
class Node;
class TextBox;
}
}  // namespace runtime

class QXLogin : public QXModule {
 public:
  static constexpr std::int64_t CHECK_TIMEOUT_MS = 15000;
  static constexpr double LIST_RETRY_MS = 10000;
  // One fetch of the list gives up after this; the next tick tries again.
  static constexpr std::int64_t LIST_TIMEOUT_MS = 9000;
  static constexpr const char* HINT = "用户名和密码只能用数字或者是字母";

  // A headless run fills the fields and presses login once the module is ready.
  struct AutoLogin {
    std::string userId;
    std::string password;
    // A rejected pair or no answer: nobody is there to type again.
    std::function<void(const std::string& why)> onFailed;
  };
  static void setAutoLogin(std::optional<AutoLogin> login);

  explicit QXLogin(IStartupHost& host);
  ~QXLogin() override;

  void onRemove() override;

  // The fields as the player types into them (the input rules apply).
  void typeUserId(std::string_view typed);
  void typePassword(std::string_view typed);
  void setFields(std::string_view userId, std::string_view password);
  const std::string& userId() const { return userId_; }
  const std::string& password() const { return password_; }
  const std::string& errorText() const { return error_; }
  // "frame_normal" or "frame_disabled" of the login button's clip.
  const std::string& loginFrame() const { return loginFrame_; }

  // The login button and the Enter key.
  void login();
  // The begin-game button of a type-0 server: no input test.
  void beginGame();
  const std::string& beginGameFrame() const { return beginGameFrame_; }
  // A click on a server of the list.
  void chooseServer(int id);

  // What the panel shows of the server list.
  bool serverListArrived() const { return listArrived_; }
  int chosenServer() const { return chosenServer_; }
  bool noticeShown() const { return noticeShown_; }
  // The login box (false: the begin-game clip) for the chosen server's type.
  bool loginBoxShown() const { return loginBoxShown_; }
  // The store-platform login of a server that names another platform.
  const QXLoginPlatform& loginPlatform() const { return loginPlatform_; }

 private:
  bool checkInput();
  void connect();
  // Sends the password check on the login link and waits for its answer.
  void sendCheck();
  void onCheckPwd(const runtime::amf::Value& body);
  // The password check's link failed or closed: the check ends in a message.
  void onLinkLost(QXConnectionManager* const& manager);
  void onCheckTimeout();
  void cancelCheckTimer();
  void showError(const std::string& text);
  void loadServiceList();
  void onServiceListTick();
  void fillFromList(const std::shared_ptr<QXServiceConfigFile>& list);
  void onFirstListAnswer();
  void showPanel();
  void refreshPanel();
  void onPanelClick(runtime::display::Event& event);
  void onFieldChange();
  void fillServerEntries();
  void showServerList(bool shown);
  void showFrames();

  runtime::Loop& loop_;
  IStartupHost& host_;
  std::string userId_;
  std::string password_;
  std::string error_ = HINT;
  std::string loginFrame_ = "frame_normal";
  std::string beginGameFrame_ = "frame_normal";
  bool checking_ = false;
  bool removed_ = false;
  bool listArrived_ = false;
  bool firstAnswer_ = false;
  // The wait for the first list is on screen (a failure replaces it once).
  bool listWaitShown_ = true;
  int chosenServer_ = 0;
  bool noticeShown_ = false;
  bool loginBoxShown_ = true;
  QXLoginPlatform loginPlatform_;
  std::shared_ptr<runtime::HttpClient> http_;
  std::vector<std::shared_ptr<QXServiceConfigFile>> listLoads_;
  std::shared_ptr<QXServiceConfigFile> list_;
  // The skin's text fields, when the module's bundle holds "LoginPanel".
  runtime::display::TextBox* userIdField_ = nullptr;
  runtime::display::TextBox* passwordField_ = nullptr;
  runtime::display::TextBox* errorField_ = nullptr;
  runtime::display::Node* notice_ = nullptr;
  runtime::display::Node* loginBox_ = nullptr;
  runtime::display::Node* beginGame_ = nullptr;
  runtime::display::Node* service_ = nullptr;
  runtime::display::Node* services_ = nullptr;
  runtime::display::Node* panel_ = nullptr;
  runtime::display::TextBox* noticeField_ = nullptr;
  std::unique_ptr<runtime::Timer> listTimer_;
  runtime::Subscription listTick_;
  runtime::Subscription panelClicks_;
  runtime::Subscription panelKeys_;
  runtime::Subscription fieldChanges_;
  runtime::Loop::TimerId checkTimer_{};
  bool checkTimerRunning_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QXFunctionScope keys_;
};
