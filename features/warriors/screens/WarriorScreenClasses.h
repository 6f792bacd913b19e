#pragma once
// Registers the warrior screens (the warrior tab panel, the rename popup)
// the summon screen and its reward popup, and the contract scene by class name in the one screen registry. They
// read their records through ManorScreenServices and the warrior proxy.
namespace WarriorScreenClasses {
void registerAll();
}
