#pragma once
// Registers the team screens by class name; they read the player's account,
// and the card draw its proxy.
#include <functional>

class QXTreasureSystemProxy;
class QXUserInfo;

namespace TeamScreenClasses {
void registerAll(QXUserInfo* account, QXTreasureSystemProxy* treasure = nullptr);
}
