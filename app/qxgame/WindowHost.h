#pragma once
// The run's window: puts the application on a stage, and every frame of the
// loop handles the window's events, runs the stage's frame and shows it.
#include <functional>
#include <memory>
#include <string>

#include "runtime/Subscription.h"

namespace runtime {
class Loop;
}
namespace runtime::display {
class Node;
class Stage;
}  // namespace runtime::display
namespace runtime::window {
class Window;
}

namespace app {

class WindowHost {
 public:
  struct Hooks {
    std::function<void()> closed;  // the player closed the window
    std::function<void()> back;    // the back key (Escape)
  };
  // Throws std::runtime_error when no window can be opened.
  WindowHost(runtime::Loop& loop, std::shared_ptr<runtime::display::Node> application, Hooks hooks);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Shows the stage as it is now and writes what the window shows.
  bool screenshot(const std::string& path);

  // Whether this run should open a window by default: a display is named.
  static bool displayNamed();

 private:
  void frame();

  runtime::Loop& loop_;
  Hooks hooks_;
  std::shared_ptr<runtime::display::Stage> stage_;
  std::unique_ptr<runtime::window::Window> window_;
  bool closed_ = false;
  runtime::Subscription frameSub_;
  runtime::Subscription keySub_;
};

}  // namespace app
