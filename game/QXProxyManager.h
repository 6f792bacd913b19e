#pragma once
// The registry of the 11 proxies: made once by init(), which creates them
// in a fixed order (the order of the fields below). Each constructor
// registers its bus handlers, so this order is also the registration order.
// A proxy's constructor may read the manager registry, made first.
#include <memory>

#include "features/account/QXBaseCityProxy.h"
#include "features/account/QXImposeProxy.h"
#include "features/adventure/QXAdventureProxy.h"
#include "features/items/QXLootInfoProxy.h"
#include "features/rewards/QXActivityProxy.h"
#include "features/rewards/QXTaskSystemProxy.h"
#include "features/social/friends/QXFriendInfoProxy.h"
#include "features/social/friends/QXInviteContributeProxy.h"
#include "features/social/QXTreasureSystemProxy.h"
#include "features/princess/QXPrincessTaskProxy.h"
#include "features/warriors/QXWarriorInfoProxy.h"

class QXProxyManager {
  // Only the class itself makes one: an explicit constructor, so "{}" cannot stand in.
  struct Token {
    explicit Token() = default;
  };

 public:
  // The registry of the current context; null until init().
  static QXProxyManager* instance();
  // Makes the registry once; a second call fails a LOGGER assertion and
  // leaves the first in place.
  static void init();

  explicit QXProxyManager(Token);
  QXProxyManager(const QXProxyManager&) = delete;
  QXProxyManager& operator=(const QXProxyManager&) = delete;

  const std::unique_ptr<QXBaseCityProxy> baseCityProxy;
  const std::unique_ptr<QXFriendInfoProxy> friendInfoProxy;
  const std::unique_ptr<QXLootInfoProxy> lootInfoProxy;
  const std::unique_ptr<QXWarriorInfoProxy> warriorInfoProxy;
  const std::unique_ptr<QXAdventureProxy> adventureProxy;
  const std::unique_ptr<QXImposeProxy> imposeProxy;
  const std::unique_ptr<QXTaskSystemProxy> taskProxy;
  const std::unique_ptr<QXPrincessTaskProxy> princessTaskProxy;
  const std::unique_ptr<QXTreasureSystemProxy> treasureSystemProxy;
  const std::unique_ptr<QXActivityProxy> activityProxy;
  const std::unique_ptr<QXInviteContributeProxy> inviteContributeProxy;
};
