#pragma once
// A store SDK extension that records every call and sends the statuses a
// test gives it.
#include <string>
#include <vector>

#include "runtime/extension/ExtensionContext.h"

namespace launchertest {

struct Call {
  std::string name;
  std::vector<runtime::extension::Argument> args;
};

class RecordingExtension : public runtime::extension::ExtensionContext {
 public:
  std::string call(const std::string& name, const std::vector<runtime::extension::Argument>& args) override {
    calls.push_back({name, args});
    return "";
  }
  void status(const std::string& code, const std::string& level) { emitStatus({code, level}); }
  int count(const std::string& name) const {
    int n = 0;
    for (const Call& c : calls) n += c.name == name ? 1 : 0;
    return n;
  }
  std::vector<Call> calls;
};

}  // namespace launchertest
