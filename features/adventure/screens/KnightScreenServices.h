#pragma once
// What the truth-tree screens read and call, handed to them when the screen
// registry makes them. Null members leave the parts that need them out.
class QXUserInfo;
class QXClassInfoManager;

struct KnightScreenServices {
  QXUserInfo* account = nullptr;
  QXClassInfoManager* knight = nullptr;
};
