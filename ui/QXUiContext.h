#pragma once
// What the interface framework works on in one run: the stage (the
// application container with its pop-up and tool-tip layers) and the loop
// whose clock and timers the feedback helpers use. A context slot; the entry
// application fills it at start-up, a test per case.
#include <functional>
#include <memory>
#include <string>

namespace runtime {
class Loop;
namespace display {
class Stage;
}
}  // namespace runtime

struct QXUiContext {
  std::shared_ptr<runtime::display::Stage> stage;
  runtime::Loop* loop = nullptr;
  // The text tooltip of the tooltip engine, for controls that show one.
  std::function<void(const std::string&)> showTextTip;
  std::function<void()> hideTip;

  // The slot of the current context.
  static QXUiContext& current();
  // The stage; throws std::logic_error when none was set.
  static runtime::display::Stage& stageOf();
};
