#pragma once
// Registers the award and VIP screens by class name in the one screen
// registry: the two login-award screens and the VIP screen, each over the
// local player's account as ACCOUNT gives it when the screen is made.
#include <functional>

class QXUserInfo;

namespace AwardScreenClasses {
void registerAll(std::function<QXUserInfo*()> account);
}
