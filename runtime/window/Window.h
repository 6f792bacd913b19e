#pragma once
// An SDL2 window that shows the stage letterboxed and feeds its input:
// mouse and touch as pointer events (device pixels), keys as key events
// (Escape is the back key, Enter 13), typed text as UTF-8 text input, focus
// in and out as activate and deactivate.
#include <functional>
#include <memory>
#include <string>

#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"

namespace runtime::display {
class Stage;
}

namespace runtime::window {

// The key code of the back key in key events, as the runtime we replace had it.
inline constexpr int kBackKey = 0x01000016;

class Window {
 public:
  // Throws std::runtime_error when no window can be opened (no display).
  Window(display::Stage& stage, int width, int height, const std::string& title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles the waiting window events; false once the window was closed.
  bool pumpEvents();
  // Renders the stage and shows it.
  void present() { present(render::presentQuality(stage_.quality())); }
  void present(render::Quality quality);
  // The frame shown last, as a PNG file.
  bool screenshot(const std::string& path) const;

  void onActivate(std::function<void()> fn) { onActivate_ = std::move(fn); }
  void onDeactivate(std::function<void()> fn) { onDeactivate_ = std::move(fn); }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  struct Sdl;
  void resize(int width, int height);
  display::Stage& stage_;
  std::unique_ptr<Sdl> sdl_;
  std::unique_ptr<render::Canvas> canvas_;
  render::Renderer renderer_;
  int width_;
  int height_;
  long long finger_ = -1;  // the one touch that drives the pointer
  std::function<void()> onActivate_, onDeactivate_;
};

// Keeps the window system open while it lives, so that a process which closes
// one window and opens another (the launcher handing over to the game) keeps
// its display connection instead of connecting again in between, which a
// loaded display server can refuse.
class WindowSystemHold {
 public:
  WindowSystemHold();
  ~WindowSystemHold();
  WindowSystemHold(const WindowSystemHold&) = delete;
  WindowSystemHold& operator=(const WindowSystemHold&) = delete;

 private:
  bool held_ = false;
};

}  // namespace runtime::window
