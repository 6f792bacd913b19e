#pragma once
// Registers the adventure's screens by class name in the one screen
// registry (the main screen with its story and random pages, the tollgate
// popup, the medal awards), with what they reach.
#include "features/adventure/screens/AdventureServices.h"

namespace AdventureScreenClasses {
void registerAll(AdventureServices services);
}
