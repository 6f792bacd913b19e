/*
 * Hands the command line to runGameProgram and returns its exit code.
 */
#include "app/qxgame/GameProgram.h"

int main(int argc, char** argv) { return runGameProgram(argc, argv); }
