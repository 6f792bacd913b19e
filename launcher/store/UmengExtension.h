#pragma once
// The usage-statistics SDK's native extension ("com.qx.ane.umeng"). This
// program installs none, so its calls do nothing: the statistics stay off.
#include <memory>
#include <string>

#include "runtime/extension/ExtensionContext.h"

class UmengExtension {
 public:
  static constexpr const char* EXTENSION_ID = "com.qx.ane.umeng";

  static UmengExtension& getInstance();

  std::string pause() { return call("Umeng_Pause"); }
  std::string resume() { return call("Umeng_Resume"); }

 private:
  UmengExtension();
  std::string call(const std::string& name) { return context_ ? context_->call(name, {}) : std::string(); }

  std::shared_ptr<runtime::extension::ExtensionContext> context_;
};
