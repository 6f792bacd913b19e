/*
 * Runs a real SDL window against a private X server and checks what it draws and which input it
 * passes on. The fixture starts Xvfb and names its display in the environment, which the child
 * forked by the test inherits. That child builds a stage and a window, saves a screenshot and
 * feeds in events, then reports by exit code: 2 for the screenshot, 3 for an exception, 4 for the
 * events. The parent requires 0 before it decodes the PNG and compares pixels.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "runtime/assets/Png.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Image.h"
#include "runtime/render/PixmapOps.h"
#include "runtime/window/Window.h"
#include "tests/support/TempDir.h"

namespace {

// A private X server for the test: an Xvfb on a free display number.
class XvfbFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    std::string xvfb;
    for (const char* c : candidates)
      if (std::filesystem::exists(c)) xvfb = c;
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    // The process id spreads parallel runs over 90 to 189: id 12345 starts at 90 + 45 = 135, and
    // the loop below climbs past displays whose socket already exists.
    int display = 90 + static_cast<int>(getpid() % 100);
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
    const std::string name = ":" + std::to_string(display);
    pid_ = fork();
    if (pid_ == 0) {
      execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr);
      // Reached only when execl fails. The forked copy must end here, or it would go on running
      // the tests beside its parent.
      _exit(127);
    }
    ASSERT_GT(pid_, 0);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    // Waiting for a process, not for game time: a loaded machine takes longer, so only a cap ends the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!std::filesystem::exists(socket)) GTEST_SKIP() << "Xvfb did not start";
    setenv("DISPLAY", name.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
  }
  void TearDown() override {
    if (pid_ > 0) {
      // The signal only asks the server to stop; waitpid then blocks until it has ended and
      // collects it, so no zombie is left.
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Stays -1 when SetUp skips before the fork, and TearDown runs even then. Its check for a
  // positive id matters, since kill with -1 would signal every process the user may signal.
  pid_t pid_ = -1;
};

TEST_F(XvfbFixture, TheWindowShowsTheStageLetterboxedAndTakesAScreenshot) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "shot.png";
  // SDL, X11 and D-Bus keep process-wide state that the leak checker would
  // report at exit: the window lives in a child that leaves with _exit.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 1;
    try {
      auto stage = runtime::display::Stage::make();
      auto shape = std::make_shared<runtime::display::Shape>();
      shape->graphics().beginFill(0xFF0000);
      shape->graphics().drawRect(0, 0, 800, 480);
      stage->application().addChild(shape);
      runtime::window::Window window(*stage, 1000, 480, "test");  // 100-pixel bars left and right
      window.pumpEvents();
      window.present(runtime::render::Quality::Low);
      code = window.screenshot(file.string()) ? 0 : 2;
      // Escape arrives as the back key, a touch as the pointer, focus as activation.
      int back = 0, downs = 0, deactivations = 0;
      runtime::display::Point downAt{};
      auto keys = stage->on(runtime::display::EventType::KeyDown, [&](runtime::display::Event& e) {
        if (e.keyCode() == runtime::window::kBackKey) ++back;
      });
      auto presses = stage->on(runtime::display::EventType::MouseDown, [&](runtime::display::Event& e) {
        ++downs;
        downAt = e.stagePoint();
      });
      window.onDeactivate([&] { ++deactivations; });
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&key);
      SDL_Event touch{};
      touch.type = SDL_FINGERDOWN;
      touch.tfinger.fingerId = 3;
      // Finger positions are fractions of the window: 0.5 * 1000 = 500 and 0.25 * 480 = 120. The
      // stage point checked below counts from the window's edge, with the 100-pixel bar included.
      touch.tfinger.x = 0.5f;
      touch.tfinger.y = 0.25f;
      SDL_PushEvent(&touch);
      SDL_Event focus{};
      focus.type = SDL_WINDOWEVENT;
      focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      SDL_PushEvent(&focus);
      window.pumpEvents();
      // Events are judged only after a good screenshot, so code 2 is not overwritten by 4.
      if (code == 0 && (back != 1 || downs != 1 || downAt.x != 500 || downAt.y != 120 || deactivations != 1))
        code = 4;
    } catch (...) {
      code = 3;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string bytes;
  {
    FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
  }
  auto shot = runtime::render::pixmapFromImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1000);
  EXPECT_EQ((runtime::render::rgbaAt(*shot, 500, 240)), (runtime::render::Rgba{255, 0, 0, 255}));
  EXPECT_EQ((runtime::render::rgbaAt(*shot, 50, 240)), (runtime::render::Rgba{0, 0, 0, 255}));
}

}  // namespace
