#pragma once
// Registers the truth-tree screen and its rank-up popup by class name in the
// one screen registry, with what they reach.
#include "features/adventure/screens/KnightScreenServices.h"

namespace KnightScreenClasses {
void registerAll(KnightScreenServices services);
}
