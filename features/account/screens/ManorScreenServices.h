#pragma once
// What the main scene's screens read, installed by the entry application
// when it registers them (the screens are made by class name, without
// arguments). Null members leave the parts that need them out.
class QXUserInfo;
class QXWarriorInfoManager;
class QXPrincessInfoManager;
class QXPlayerDetailInfoManager;

struct ManorScreenServices {
  QXUserInfo* account = nullptr;
  QXWarriorInfoManager* warriors = nullptr;
  QXPrincessInfoManager* princesses = nullptr;
  QXPlayerDetailInfoManager* playerDetails = nullptr;

  // The services of the current context.
  static ManorScreenServices& current();
};
