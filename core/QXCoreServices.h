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
}

class QXCoreServices {
 public:
  using Texts = std::function<std::string(std::string_view key)>;

  // The loop of the run; a LOGGER assertion fails when none is installed.
  static runtime::Loop& loop();
  static IGameUi& ui();
  static IAppStatus& appStatus();
  // The text of a local message.
  static std::string localMessage(std::string_view key);

  static void installLoop(runtime::Loop* loop);
  static void installUi(std::shared_ptr<IGameUi> ui);
  static void installAppStatus(std::shared_ptr<IAppStatus> appStatus);
  static void installTexts(Texts texts);
};
