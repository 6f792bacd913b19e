#pragma once
// What the adventure screens reach of the program around them, installed by
// the entry application when it registers them (the screens are made by
// class name, without arguments). Null members leave the parts that need
// them out.
#include <functional>

class QXAdventureProxy;
class QXSendFightKeyInfo;
class QXUserInfo;

struct AdventureServices {
  QXUserInfo* account = nullptr;
  QXAdventureProxy* proxy = nullptr;
  // The entry application's fight request (ENTER_FIGHT_KEY).
  std::function<void(const QXSendFightKeyInfo&)> sendFightKey;

  // The services of the current context.
  static AdventureServices& current();
};
