#pragma once
// Registers the screens the main scene opens by class name (notice board,
// own info, other players' cards) in the one screen registry.
namespace ManorScreenClasses {
void registerAll();
}
