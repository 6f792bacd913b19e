#pragma once
// Registers the team screens by class name; they read the player's account.
#include <functional>

class QXUserInfo;

namespace TeamScreenClasses {
void registerAll(QXUserInfo* account);
}
