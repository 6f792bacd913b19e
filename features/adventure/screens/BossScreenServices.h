#pragma once
// What the world-boss screens read and call, handed to them when the screen
// registry makes them. Null members leave the parts that need them out.
class QXUserInfo;
class BeatBossInfoManager;

struct BossScreenServices {
  QXUserInfo* account = nullptr;
  BeatBossInfoManager* boss = nullptr;
};
