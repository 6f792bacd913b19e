#pragma once
// The services of the layers above that the core's own classes call: the
// event loop, the screens, the device and the local-message texts. The entry
// application installs them in the context at start-up; until then the
// screens and the device are stand-ins that write to the trace and texts are
// their keys.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/IAppStatus.h"
#include "core/IGameUi.h"

namespace runtime {
class Loop;
namespace display {
class Node;
}
}  // namespace runtime

class QXCoreServices {
 public:
  using Texts = std::function<std::string(std::string_view key)>;
  // Makes an object of a class of the program's library (the shared class
  // space of the movies preloaded at start-up), or null when it has none.
  using Library = std::function<std::shared_ptr<runtime::display::Node>(std::string_view className)>;

  // The loop of the run; a LOGGER assertion fails when none is installed.
  static runtime::Loop& loop();
  // The loop of the run, or null when none is installed (tools, benchmarks).
  static runtime::Loop* findLoop();
  static IGameUi& ui();
  static IAppStatus& appStatus();
  // The text of a local message.
  static std::string localMessage(std::string_view key);
  // An object of a library class; null (and an error naming the class in the
  // trace) when the library lacks it or none is installed.
  static std::shared_ptr<runtime::display::Node> libraryObject(std::string_view className);

  static void installLoop(runtime::Loop* loop);
  static void installUi(std::shared_ptr<IGameUi> ui);
  static void installAppStatus(std::shared_ptr<IAppStatus> appStatus);
  static void installTexts(Texts texts);
  static void installLibrary(Library library);
};
