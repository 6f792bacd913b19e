/*
 * Keeps one map from extension id to factory, which `install` edits and `createExtensionContext`
 * looks up.
 */
#include "runtime/extension/ExtensionContext.h"

#include <map>

namespace runtime::extension {
namespace {
// The device's installed extensions: what the program put there at start-up.
std::map<std::string, Factory>& installed() {
  // Built on first use, so it is ready however early `install` runs.
  static std::map<std::string, Factory> extensions;
  return extensions;
}
}  // namespace

void install(const std::string& id, Factory factory) {
  if (factory) {
    // Installing an id again replaces its factory.
    installed()[id] = std::move(factory);
  } else {
    installed().erase(id);
  }
}

std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& id, const std::string& contextType) {
  const auto found = installed().find(id);
  return found == installed().end() ? nullptr : found->second(contextType);
}

std::string textArgument(const std::vector<Argument>& args, std::size_t index) {
  if (index >= args.size()) return {};
  // Nothing is converted: an int or bool argument gives "".
  const auto* text = std::get_if<std::string>(&args[index]);
  return text ? *text : std::string();
}

}  // namespace runtime::extension
