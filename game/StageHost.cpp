/*
 * Ties a stage to the runtime loop, so that each loop frame becomes a stage frame, with or without
 * a window. The constructor subscribes to frames and to the back key; openWindow() may add a
 * window later, and frame() simply checks whether one is there. Screenshots and scripted clicks
 * work in both modes.
 */
#include "game/StageHost.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "launcher/QXAppStatus.h"
#include "runtime/Loop.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/StagePointer.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Renderer.h"
#include "runtime/window/Window.h"

namespace {
// A variable set to an empty string counts as not set.
bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool StageHost::displayNamed() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

StageHost::StageHost(runtime::Loop& loop, std::shared_ptr<runtime::display::Stage> stage, Hooks hooks)
    : loop_(loop), hooks_(std::move(hooks)), stage_(std::move(stage)) {
  // Uses the member, since the parameter `stage` has been moved from by now.
  keySub_ = stage_->on(runtime::display::EventType::KeyDown, [this](runtime::display::Event& event) {
    if (event.keyCode() == runtime::window::kBackKey && hooks_.back) hooks_.back();
  });
  frameSub_ = loop_.onFrame([this] { frame(); });
}

// Defined here because the header only forward-declares Window, and unique_ptr needs the complete
// type to delete it.
StageHost::~StageHost() = default;

void StageHost::openWindow(const char* title) {
  window_ = std::make_unique<runtime::window::Window>(*stage_, static_cast<int>(runtime::display::kAppWidth),
                                                      static_cast<int>(runtime::display::kAppHeight), title);
  // Without a reachable display SDL falls back to a window nobody sees.
  const char* driver = SDL_GetCurrentVideoDriver();
  // A driver chosen through SDL_VIDEODRIVER is accepted as it is, even an invisible one.
  if (!named("SDL_VIDEODRIVER") && driver != nullptr &&
      (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
    // Dropped before the throw, so hasWindow() is false and the caller can go on headless.
    window_.reset();
    throw std::runtime_error(std::string("window: no display reachable (") + driver + ")");
  }
  window_->onActivate([] { QXAppStatus::onActivate(); });
  window_->onDeactivate([] { QXAppStatus::onDeactivate(); });
  window_->present();
}

void StageHost::frame() {
  // Frames may still arrive after the window has closed; this keeps the closed hook to a single
  // call.
  if (closed_) return;
  if (window_ && !window_->pumpEvents()) {
    closed_ = true;
    if (hooks_.closed) hooks_.closed();
    return;
  }
  stage_->enterFrame(loop_.nowMs());
  if (window_) window_->present();
}

bool StageHost::screenshot(const std::string& path) {
  if (window_) {
    // Shows the stage's present state first, so that the read-back does not return an older frame.
    window_->present();
    return window_->screenshot(path);
  }
  runtime::render::Canvas canvas(stage_->stageWidth(), stage_->stageHeight());
  canvas.clear(0xff000000);
  runtime::render::Renderer().renderStage(*stage_, canvas, runtime::render::presentQuality(stage_->quality()));
  return canvas.writePng(path);
}

bool StageHost::clickPopUpChild(std::string_view name) { return clickShown(stage_->popUps(), name); }

bool StageHost::clickScreenChild(std::string_view name) { return clickShown(stage_->parentPopUps(), name); }

void StageHost::type(std::string_view text) { stage_->textInput(text); }

bool StageHost::clickShown(runtime::display::Node& layer, std::string_view name) {
  return runtime::display::clickShown(*stage_, layer, name);
}
