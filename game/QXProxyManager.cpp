/*
 * Builds the set of proxies once per context, keeps it in a context slot and then connects the
 * proxies to the managers' records. The proxies come first and are published before the wiring
 * starts, so code called during the wiring can already reach them through instance(). The wiring
 * needs the manager registry: if that is absent, init() still leaves a registry of proxies, but
 * with no records set. What the proxies receive here are plain pointers, so ownership stays with
 * the managers.
 */
#include "game/QXProxyManager.h"

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "features/adventure/QXAdventureInfoManager.h"
#include "features/items/QXItemUiSource.h"
#include "features/rewards/QXAchievementUiSource.h"
#include "features/social/screens/QXFriendListComponent.h"
#include "features/account/QXUserInfoManager.h"
#include "game/QXSingletionManager.h"
#include "ui/QXUiContext.h"

namespace {
// Slots are found by type name: the name is unique in the program.
struct ProxyRegistrySlot {
  // Sole owner of the registry: destroying the slot destroys the proxies too, and pointers from
  // instance() then dangle.
  std::unique_ptr<QXProxyManager> instance;
};
}  // namespace

QXProxyManager* QXProxyManager::instance() {
  ProxyRegistrySlot* slot = QXContext::current().findSlot<ProxyRegistrySlot>();
  // Null covers two cases: no slot in this context, or a slot whose instance is still empty.
  return slot ? slot->instance.get() : nullptr;
}

void QXProxyManager::init() {
  LOGGER_INFO("[QXProxyManager.init]");
  // Checked before construction, since a second set of proxies would register its bus handlers
  // again.
  LOGGER_ASSERT(instance() == nullptr, "[QXProxyManager.init]already made");
  // instance stays none until the last one is made.
  auto made = std::make_unique<QXProxyManager>(Token{});
  // Taken before the move below, which empties "made" but leaves the object where it is, so p
  // stays valid.
  QXProxyManager& p = *made;
  QXContext::current().slot<ProxyRegistrySlot>().instance = std::move(made);
  // What the interface framework reads and asks of the player's items.
  if (const QXSingletionManager* m = QXSingletionManager::instance()) {
    QXAdventureProxy::Records adventure;
    adventure.account = &m->userInfoManager->userInfo();
    adventure.adventureInfo = m->adventureInfoManager.get();
    adventure.playerDetails = m->playerDetailInfoManager.get();
    p.adventureProxy->setRecords(std::move(adventure));
    p.baseCityProxy->setAccounts(m->userInfoManager.get());
    p.taskProxy->setAccount(&m->userInfoManager->userInfo());
    p.princessTaskProxy->setServices(&m->userInfoManager->userInfo(), m->princessInfoManager.get());
    p.warriorInfoProxy->setRecords(m->warriorInfoManager.get(), &m->userInfoManager->userInfo(),
                                  m->itemInfoManager.get());
    p.lootInfoProxy->setRecords(m->lootInfoManager.get(), &m->userInfoManager->userInfo());
    // The braces fill the stores by position, so the order must match their declaration.
    p.treasureSystemProxy->setStores({&m->userInfoManager->userInfo(), m->lootInfoManager.get(),
                                      m->itemInfoManager.get(), m->fightDataManager.get()});
    p.friendInfoProxy->setStores({m->friendInfoManager.get(), m->userInfoManager.get(), m->lootInfoManager.get(),
                                  m->warriorInfoManager.get()});
    // Lends the pointer only; the registry's const unique_ptr keeps the proxy for the registry's
    // lifetime.
    QXFriendListComponent::setProxy(p.friendInfoProxy.get());
    p.activityProxy->setAccount(&m->userInfoManager->userInfo());
    // Dereferences three managers and the loot proxy, so all four must exist by now.
    QXUiContext::current().playerItems = std::make_shared<QXItemUiSource>(
        *m->lootInfoManager, *p.lootInfoProxy, *m->vowPoolAwardInfoManager, *m->itemInfoManager);
    QXUiContext::current().achievements = std::make_shared<QXAchievementUiSource>(*m->achievementSystemManager);
  }
}

// Members are initialised in declaration order, which is the creation order.
QXProxyManager::QXProxyManager(Token)
    : baseCityProxy(std::make_unique<QXBaseCityProxy>()),
      friendInfoProxy(std::make_unique<QXFriendInfoProxy>()),
      lootInfoProxy(std::make_unique<QXLootInfoProxy>()),
      warriorInfoProxy(std::make_unique<QXWarriorInfoProxy>()),
      adventureProxy(std::make_unique<QXAdventureProxy>()),
      imposeProxy(std::make_unique<QXImposeProxy>()),
      taskProxy(std::make_unique<QXTaskSystemProxy>()),
      princessTaskProxy(std::make_unique<QXPrincessTaskProxy>()),
      treasureSystemProxy(std::make_unique<QXTreasureSystemProxy>()),
      activityProxy(std::make_unique<QXActivityProxy>()),
      inviteContributeProxy(std::make_unique<QXInviteContributeProxy>()) {}
