/*
 * Puts a store's sign-in and payment behind one interface: calls such as login and pay return
 * nothing, and events arrive through the single `onUserEvent` callback, which is empty until
 * someone sets it.
 */
#pragma once
// The launcher's store SDK user proxy.
#include <functional>
#include <string>

#include "launcher/UserEvent.h"

class IUserProxy {
 public:
  virtual ~IUserProxy() = default;
  virtual bool available() const = 0;
  virtual std::string username() const = 0;
  virtual std::string sessionId() const = 0;
  virtual std::string loginUin() const = 0;
  virtual void initSDK() = 0;
  virtual void login() = 0;
  virtual void logout() = 0;
  virtual void chechVersion() = 0;
  virtual void setDebugModel() = 0;
  virtual void pay(const std::string& productId, const std::string& productName, double price, double listPrice,
                   double count, const std::string& description) = 0;
  // Receives the proxy's events.
  std::function<void(const UserEvent&)> onUserEvent;
};
