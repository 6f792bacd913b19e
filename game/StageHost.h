#pragma once
// The run's stage: the application on it, and every frame of the loop the
// stage's frame. With a window, the frame first handles the window's events
// (pointer, keys, typed text) and then shows the stage; headless, the same
// stage runs without one, and scripted input reaches it as synthetic clicks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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

class StageHost {
 public:
  struct Hooks {
    std::function<void()> closed;  // the player closed the window
    std::function<void()> back;    // the back key (Escape)
  };
  StageHost(runtime::Loop& loop, std::shared_ptr<runtime::display::Stage> stage, Hooks hooks);
  ~StageHost();
  StageHost(const StageHost&) = delete;
  StageHost& operator=(const StageHost&) = delete;

  // Opens the window, titled `title`. Throws std::runtime_error when none can be opened.
  void openWindow(const char* title = "qxgame");
  bool hasWindow() const { return window_ != nullptr; }

  // Writes the screen as the player sees it: read back from the window, or
  // drawn from the stage headless.
  bool screenshot(const std::string& path);
  // Presses and releases the pointer at the centre of the visible node named
  // `name` in the pop-up layers (the top list, then the application's own;
  // the newest first); false when there is none.
  bool clickPopUpChild(std::string_view name);
  // The same on the application's own pop-up layer ("parent"), where screens open.
  bool clickScreenChild(std::string_view name);
  // The same on the visible node named `name` anywhere below `layer`.
  bool clickShown(runtime::display::Node& layer, std::string_view name);
  // Text typed into the field that holds the focus, as from the keyboard.
  void type(std::string_view text);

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
