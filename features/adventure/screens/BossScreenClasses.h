#pragma once
// Registers the world-boss screens by class name in the screen registry.
#include "features/adventure/screens/BossScreenServices.h"

namespace BossScreenClasses {
void registerAll(BossScreenServices services);
}
