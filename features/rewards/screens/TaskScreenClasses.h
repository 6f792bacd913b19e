#pragma once
// Registers the task screens' classes with the screen registry by name.
namespace TaskScreenClasses {
void registerAll();
}
