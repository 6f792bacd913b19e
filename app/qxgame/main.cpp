// The game program run on its own, outside the launcher.
#include <cstdio>
#include <cstring>

#include "app/Version.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", app::kProgramName, app::kVersion);
      return 0;
    }
  }
  std::fprintf(stderr, "usage: %s --version\n", argv[0]);
  return 2;
}
