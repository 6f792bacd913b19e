#pragma once
// Registers the item screens by class name, with the stores they read.
struct ItemScreenServices;

namespace ItemScreenClasses {
void registerAll(const ItemScreenServices& services);
}  // namespace ItemScreenClasses
