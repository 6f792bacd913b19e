#pragma once
// What the princess screens read and call, handed to them when the screen
// registry makes them. Null members leave the parts that need them out.
class QXUserInfo;
class QXPrincessInfoManager;
class QXPrincessTaskProxy;

struct PrincessScreenServices {
  QXUserInfo* account = nullptr;
  QXPrincessInfoManager* princesses = nullptr;
  QXPrincessTaskProxy* proxy = nullptr;
};
