// The game program run on its own, outside the launcher.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Version.h"
#include "app/qxgame/DemoStage.h"

namespace {

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s --version | --screenshot FILE [--frames N]\n", program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  int frames = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", app::kProgramName, app::kVersion);
      return 0;
    }
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (end == nullptr || *end != '\0' || n < 1 || n > 100000) return usage(argv[0]);
      frames = static_cast<int>(n);
    } else {
      return usage(argv[0]);
    }
  }
  if (screenshot.empty()) return usage(argv[0]);
  if (!app::renderDemoScreenshot(screenshot, frames)) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], screenshot.c_str());
    return 1;
  }
  return 0;
}
