#pragma once
// Wires the interface framework into a context at start-up: the stage and
// loop it works on, the scrolling messages, the tooltip and the count-downs,
// and the core's player notices.
// The core's screens and, through them, the link's (QXGameLinkUi) reach these
// classes by QXGameUi, which the entry application takes as its interface.
#include <memory>

class QXContext;
namespace runtime {
class Loop;
namespace display {
class Stage;
}
}  // namespace runtime

class QXUiStartup {
 public:
  // The context must be current. Fading notices need the tables (their skin
  // path) and start separately with QXFadeMsgTip::init.
  static void install(QXContext& context, std::shared_ptr<runtime::display::Stage> stage, runtime::Loop* loop);
};
