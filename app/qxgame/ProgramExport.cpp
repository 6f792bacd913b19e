// The one symbol libqxgame.so offers the launcher.
#include "app/qxgame/GameProgram.h"

extern "C" __attribute__((visibility("default"))) int qxGameProgram(int argc, char** argv) {
  return runGameProgram(argc, argv);
}
