#pragma once
// Registers the screens the main scene opens by class name (notice board,
// own info, other players' cards) in the one screen registry, with what
// they read.
#include "features/account/screens/ManorScreenServices.h"

namespace ManorScreenClasses {
void registerAll(const ManorScreenServices& services);
}
