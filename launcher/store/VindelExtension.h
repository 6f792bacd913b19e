#pragma once
// The store SDK's native extension ("com.vindel.ane"): one call per SDK
// operation, and the extension's status events passed on unchanged to the
// one listener. Without a context (the device has no such extension) every
// call does nothing and answers "".
#include <functional>
#include <memory>
#include <string>

#include "runtime/extension/ExtensionContext.h"

class VindelExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.vindel.ane";

  // The launcher's one wrapper, made on first use.
  static VindelExtension& getInstance();

  // Over the context of the device's extension (tests give their own).
  explicit VindelExtension(std::shared_ptr<runtime::extension::ExtensionContext> context);
  VindelExtension();
  ~VindelExtension();
  VindelExtension(const VindelExtension&) = delete;
  VindelExtension& operator=(const VindelExtension&) = delete;

  bool hasContext() const { return context_ != nullptr; }
  std::function<void(const runtime::extension::StatusEvent&)> onStatus;

  std::string VindelInit(const std::string& fixedPay, const std::string& notFixed, const std::string& rate,
                         const std::string& productID, const std::string& appUserID,
                         const std::string& serverNotifyURL, const std::string& getTokenURL,
                         const std::string& getUserInfoURL);
  std::string VindelLogIn(bool isLandScape, bool isBgTransparent);
  std::string VindelPay(bool isVisible, const std::string& userName, const std::string& userID,
                        const std::string& ext1Context, const std::string& productName);
  std::string VindelQuickPlay(int key = 0);
  std::string VindelRealNameReg(bool isVisible);
  std::string VindelSwitchAccount(bool isVisible);
  std::string VindelTryAccountReg(bool isVisible);
  std::string VindelTryPlay(bool isVisible);
  std::string VindelAntiAddiction(int key = 0);
  std::string VindelEnterBBS(int key = 0);
  std::string VindelExitGame(int key = 0);
  std::string ExitSDKHandle(int key = 0);
  std::string SDKSetting(int key = 0);

 private:
  std::string call(const std::string& name, std::vector<runtime::extension::Argument> args);

  std::shared_ptr<runtime::extension::ExtensionContext> context_;
};
