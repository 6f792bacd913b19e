#pragma once
// Registers the achievement window by class name in the one screen registry,
// over the local player's account as ACCOUNT gives it when it is made.
#include <functional>

class QXUserInfo;

namespace AchievementScreenClasses {
void registerAll(std::function<QXUserInfo*()> account);
}
