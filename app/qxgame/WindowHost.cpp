/*
 * Ties a window to the stage and the loop. The constructor opens the window, adds the application
 * to the stage and subscribes to key and frame events; from then on each loop frame pumps input,
 * advances the stage and presents it, in that order. Once the window is closed, frames do nothing
 * more.
 */
#include "app/qxgame/WindowHost.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "launcher/QXAppStatus.h"
#include "runtime/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/window/Window.h"

namespace app {

namespace {
// A variable that is set but empty counts as not named.
bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}
}  // namespace

bool WindowHost::displayNamed() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

WindowHost::WindowHost(runtime::Loop& loop, std::shared_ptr<runtime::display::Node> application, Hooks hooks)
    : loop_(loop), hooks_(std::move(hooks)), stage_(runtime::display::Stage::make()) {
  window_ = std::make_unique<runtime::window::Window>(*stage_, static_cast<int>(runtime::display::kAppWidth),
                                                      static_cast<int>(runtime::display::kAppHeight), "qxgame");
  // Without a reachable display SDL falls back to a window nobody sees.
  const char* driver = SDL_GetCurrentVideoDriver();
  // An SDL_VIDEODRIVER named in the environment is taken as a deliberate choice, so even "dummy"
  // or "offscreen" is then accepted.
  if (!named("SDL_VIDEODRIVER") && driver != nullptr &&
      (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    window_.reset();
    throw std::runtime_error(std::string("window: no display reachable (") + driver + ")");
  }
  stage_->application().addChild(std::move(application));
  window_->onActivate([] { QXAppStatus::onActivate(); });
  window_->onDeactivate([] { QXAppStatus::onDeactivate(); });
  keySub_ = stage_->on(runtime::display::EventType::KeyDown, [this](runtime::display::Event& event) {
    if (event.keyCode() == runtime::window::kBackKey && hooks_.back) hooks_.back();
  });
  frameSub_ = loop_.onFrame([this] { frame(); });
  window_->present();
}

// Defined here because the header only declares Window. Members go in reverse order: the
// subscriptions, whose callbacks use this object, then the window, then the stage it was built on.
WindowHost::~WindowHost() = default;

void WindowHost::frame() {
  if (closed_) return;
  if (!window_->pumpEvents()) {
    // Set before the hook runs, so the hook is called once at most.
    closed_ = true;
    if (hooks_.closed) hooks_.closed();
    return;
  }
  stage_->enterFrame(loop_.nowMs());
  window_->present();
}

bool WindowHost::screenshot(const std::string& path) {
  window_->present();
  return window_->screenshot(path);
}

}  // namespace app
