#pragma once
// Registers the award and VIP screens by class name in the one screen
// registry: the two login-award screens, the VIP screen, the recharge
// options, the online award, the first-recharge gift, the pending-award
// dialog, the event shop and the wish pool, over the local player's account
// as ACCOUNT gives it when a screen is made.
#include <functional>

class QXUserInfo;

namespace AwardScreenClasses {
void registerAll(std::function<QXUserInfo*()> account);
}
