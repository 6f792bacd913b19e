#pragma once
// Registers the arena's screens (the arena, the elite popup, the replay and
// its reward popup) with the screen registry by class name.
#include "features/adventure/screens/ArenaScreenServices.h"

namespace ArenaScreenClasses {
void registerAll(ArenaScreenServices services);
}
