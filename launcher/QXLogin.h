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
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/QXFunctionScope.h"
#include "core/QXModule.h"
#include "runtime/Loop.h"
#include "runtime/amf/Value.h"

class IStartupHost;

class QXLogin : public QXModule {
 public:
  static constexpr std::int64_t CHECK_TIMEOUT_MS = 15000;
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

 private:
  bool checkInput();
  void connect();
  void onCheckPwd(const runtime::amf::Value& body);
  void onCheckTimeout();
  void cancelCheckTimer();
  void showError(const std::string& text);

  runtime::Loop& loop_;
  IStartupHost& host_;
  std::string userId_;
  std::string password_;
  std::string error_ = HINT;
  std::string loginFrame_ = "frame_normal";
  bool checking_ = false;
  runtime::Loop::TimerId checkTimer_{};
  bool checkTimerRunning_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QXFunctionScope keys_;
};
