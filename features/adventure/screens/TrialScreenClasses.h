#pragma once
// Registers the endless-trials screens by class name in the screen registry;
// they find the trials manager through QXTrialClassInfoManager::current().
namespace TrialScreenClasses {
void registerAll();
}
