#pragma once
// The runtime's native-extension mechanism: a program asks for a context
// of an extension by its id and calls it by name; the extension answers each
// call with a text at once and reports what happens later as status events
// (a code and a level text) on the event thread. The extensions a device has
// are installed by the program at start-up; an id nobody installed gives no
// context, as a missing native library would.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace runtime::extension {

using Argument = std::variant<bool, int, std::string>;

struct StatusEvent {
  std::string code;
  std::string level;
};

class ExtensionContext {
 public:
  virtual ~ExtensionContext() = default;

  // The call `name` with its arguments in order; unknown names answer "".
  virtual std::string call(const std::string& name, const std::vector<Argument>& args) = 0;

  // Receives the status events.
  std::function<void(const StatusEvent&)> onStatus;

 protected:
  void emitStatus(const StatusEvent& event) {
    if (auto receiver = onStatus) receiver(event);
  }
};

using Factory = std::function<std::shared_ptr<ExtensionContext>(const std::string& contextType)>;

// Makes the extension `id` available to createExtensionContext; an empty factory removes it.
void install(const std::string& id, Factory factory);
// A new context, or null when the device has no such extension.
std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& id, const std::string& contextType);

// The text of argument `index`, "" when it is missing or not a text.
std::string textArgument(const std::vector<Argument>& args, std::size_t index);

}  // namespace runtime::extension
