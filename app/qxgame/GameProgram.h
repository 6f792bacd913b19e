#pragma once
// The game program's entry: the whole run of qxgame's command line. The
// qxgame executable calls it from main; libqxgame.so exports it to the
// launcher as the C symbol qxGameProgram.
int runGameProgram(int argc, char** argv);

extern "C" {
using QXGameProgramEntry = int (*)(int argc, char** argv);
inline constexpr const char* QX_GAME_PROGRAM_SYMBOL = "qxGameProgram";
}
