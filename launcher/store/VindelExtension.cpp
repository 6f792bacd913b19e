/*
 * Wraps the extension context so that each SDK operation becomes one named call with positional
 * arguments. Every operation goes through call(), which copes with a null context, and statuses
 * travel the other way, from the context's onStatus to the wrapper's. The context's callback holds
 * a pointer to the wrapper, so it is set in the constructor and cleared in the destructor.
 */
#include "launcher/store/VindelExtension.h"

using runtime::extension::Argument;

VindelExtension& VindelExtension::getInstance() {
  // The launcher's wrapper lives as long as the process, as the extension does.
  static VindelExtension instance;
  return instance;
}

// Delegates to the constructor below, so a context made here gets the same status hook as one
// passed in.
VindelExtension::VindelExtension() : VindelExtension(runtime::extension::createExtensionContext(EXTENSION_ID, "")) {}

VindelExtension::VindelExtension(std::shared_ptr<runtime::extension::ExtensionContext> context)
    : context_(std::move(context)) {
  if (context_) {
    context_->onStatus = [this](const runtime::extension::StatusEvent& event) {
      // The listener is looked up at each event, so it can be set or changed after construction;
      // without one the event is dropped. The copy stays valid if the listener replaces onStatus
      // while running.
      if (auto listener = onStatus) listener(event);
    };
  }
}

VindelExtension::~VindelExtension() {
  // The context is shared and may outlive this wrapper, so the pointer captured by its callback
  // has to go.
  if (context_) context_->onStatus = nullptr;
}

std::string VindelExtension::call(const std::string& name, std::vector<Argument> args) {
  return context_ ? context_->call(name, args) : std::string();
}

std::string VindelExtension::VindelInit(const std::string& fixedPay, const std::string& notFixed,
                                        const std::string& rate, const std::string& productID,
                                        const std::string& appUserID, const std::string& serverNotifyURL,
                                        const std::string& getTokenURL, const std::string& getUserInfoURL) {
  // The extension gets these by position, not by name, so their order must stay as it is.
  return call("vindel_function_init",
              {fixedPay, notFixed, rate, productID, appUserID, serverNotifyURL, getTokenURL, getUserInfoURL});
}
std::string VindelExtension::VindelLogIn(bool isLandScape, bool isBgTransparent) {
  return call("vindel_function_login", {isLandScape, isBgTransparent});
}
std::string VindelExtension::VindelPay(bool isVisible, const std::string& userName, const std::string& userID,
                                       const std::string& ext1Context, const std::string& productName) {
  return call("vindel_function_pay", {isVisible, userName, userID, ext1Context, productName});
}
std::string VindelExtension::VindelQuickPlay(int key) { return call("vindel_function_quick_play", {key}); }
std::string VindelExtension::VindelRealNameReg(bool isVisible) {
  return call("vindel_function_real_name_reg", {isVisible});
}
std::string VindelExtension::VindelSwitchAccount(bool isVisible) {
  return call("vindel_function_switch_account", {isVisible});
}
std::string VindelExtension::VindelTryAccountReg(bool isVisible) {
  return call("vindel_function_try_Account_reg", {isVisible});
}
std::string VindelExtension::VindelTryPlay(bool isVisible) { return call("vindel_function_try_play", {isVisible}); }
std::string VindelExtension::VindelAntiAddiction(int key) { return call("vindel_function_anti_addiction", {key}); }
std::string VindelExtension::VindelEnterBBS(int key) { return call("vindel_function_bbs", {key}); }
// Asks for the SDK's exit flow. When its status says "exit", UserProxyVindel answers with
// ExitSDKHandle, a different extension function.
std::string VindelExtension::VindelExitGame(int key) { return call("vindel_function_exitgame", {key}); }
std::string VindelExtension::ExitSDKHandle(int key) { return call("vindel_function_exit", {key}); }
std::string VindelExtension::SDKSetting(int key) { return call("vindel_function_setting", {key}); }
