#include "runtime/window/Window.h"

#include <SDL.h>

#include <stdexcept>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"

namespace runtime::window {

namespace {
// SDL's key symbols in the numbering of the runtime's key events; keys that
// have a character keep SDL's number, which is that character's.
int keyCodeOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return kBackKey;
    case SDLK_KP_ENTER:
      return display::kKeyEnter;
    case SDLK_DELETE:
      return display::kKeyDelete;
    case SDLK_LEFT:
      return display::kKeyLeft;
    case SDLK_RIGHT:
      return display::kKeyRight;
    case SDLK_HOME:
      return display::kKeyHome;
    case SDLK_END:
      return display::kKeyEnd;
    default:
      return static_cast<int>(key);
  }
}
}  // namespace

struct Window::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  ~Sdl() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Window::Window(display::Stage& stage, int width, int height, const std::string& title)
    : stage_(stage), width_(std::max(1, width)), height_(std::max(1, height)) {
  // Touches come as touches only, not also as a made-up mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("window: ") + SDL_GetError());
  sdl_ = std::make_unique<Sdl>();
  sdl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                                  SDL_WINDOW_RESIZABLE);
  if (sdl_->window == nullptr) throw std::runtime_error(std::string("window: ") + SDL_GetError());
  // Frames are drawn by Cairo; the window only copies them, which needs no GPU.
  sdl_->renderer = SDL_CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (sdl_->renderer == nullptr) throw std::runtime_error(std::string("window: ") + SDL_GetError());
  resize(width_, height_);
  // Typed characters arrive as UTF-8 text events for the focused field.
  SDL_StartTextInput();
}

Window::~Window() = default;

WindowSystemHold::WindowSystemHold() : held_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

WindowSystemHold::~WindowSystemHold() {
  if (held_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  stage_.resize(width_, height_);
  canvas_ = std::make_unique<render::Canvas>(width_, height_);
  if (sdl_->texture != nullptr) SDL_DestroyTexture(sdl_->texture);
  // ARGB8888 is the canvas's own layout: one 32-bit word per pixel.
  sdl_->texture = SDL_CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    canvas_->width(), canvas_->height());
}

bool Window::pumpEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resize(e.window.data1, e.window.data2);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && onActivate_) onActivate_();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && onDeactivate_) onDeactivate_();
        break;
      case SDL_MOUSEMOTION:
        stage_.pointerMove(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) stage_.pointerDown(e.button.x, e.button.y);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) stage_.pointerUp(e.button.x, e.button.y);
        break;
      case SDL_MOUSEWHEEL:
        stage_.pointerWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
      case SDL_FINGERDOWN:
        if (finger_ < 0) {
          finger_ = static_cast<long long>(e.tfinger.fingerId);
          stage_.pointerDown(e.tfinger.x * width_, e.tfinger.y * height_);
        }
        break;
      case SDL_FINGERMOTION:
        if (static_cast<long long>(e.tfinger.fingerId) == finger_)
          stage_.pointerMove(e.tfinger.x * width_, e.tfinger.y * height_);
        break;
      case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) == finger_) {
          finger_ = -1;
          stage_.pointerUp(e.tfinger.x * width_, e.tfinger.y * height_);
        }
        break;
      case SDL_KEYDOWN:
        stage_.keyDown(keyCodeOf(e.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        stage_.textInput(e.text.text);
        break;
      default:
        break;
    }
  }
  return open;
}

void Window::present(render::Quality quality) {
  renderer_.renderStage(stage_, *canvas_, quality);
  SDL_UpdateTexture(sdl_->texture, nullptr, canvas_->data(), canvas_->width() * 4);
  SDL_RenderClear(sdl_->renderer);
  SDL_RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
  SDL_RenderPresent(sdl_->renderer);
}

bool Window::screenshot(const std::string& path) const {
  // Read back what the window shows, not what was meant for it.
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_->renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  if (SDL_RenderReadPixels(sdl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return false;
  display::Pixmap shown(w, h);
  shown.setPixels(std::move(pixels));
  return render::Canvas(shown).writePng(path);
}

}  // namespace runtime::window
