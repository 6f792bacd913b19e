#pragma once
// What the arena screens read and call, handed to them when the screen
// registry makes them. Null members leave the parts that need them out.
class QXUserInfo;
class QXArenaInfoManager;
struct QXUserClassInfo;

struct ArenaScreenServices {
  QXUserInfo* account = nullptr;
  QXArenaInfoManager* arena = nullptr;
  QXUserClassInfo* classInfo = nullptr;
};
