/*
 * Ties the class names of the reward, shop, wish pool and activity screens to the code that makes
 * them. Screens that need the player get a factory that asks the getter for the account at
 * creation, while the others are registered by type alone. Nothing is created here, so this has to
 * run before the first of these screens is asked for by name.
 */
#include "features/rewards/screens/AwardScreenClasses.h"

#include "features/rewards/screens/QXActivityInfoComponent.h"
#include "features/rewards/screens/QXAwardNotApplyComponent.h"
#include "features/rewards/screens/QXBlessAwardWarehouse.h"
#include "features/rewards/screens/QXBuyItemNumComponent.h"
#include "features/rewards/screens/QXGiftConversionPackageComponent.h"
#include "features/rewards/screens/QXGrowAwardComponent.h"
#include "features/rewards/screens/QXItemViewComponent.h"
#include "features/rewards/screens/QXContinuLoginRewardComponent.h"
#include "features/rewards/screens/QXFirstRechargeGiftComponent.h"
#include "features/rewards/screens/QXNewLoginRewardComponent.h"
#include "features/rewards/screens/QXOnlineAwardComponent.h"
#include "features/rewards/screens/QXPoolVowPanle.h"
#include "features/rewards/screens/QXRandomGriddleAction.h"
#include "features/rewards/screens/QXVIPSystemComponent.h"
#include "features/rewards/screens/RechargeOptionComponent.h"
#include "features/rewards/screens/ShopComponent.h"
#include "ui/QXComponentClasses.h"

void AwardScreenClasses::registerAll(std::function<QXUserInfo*()> account) {
  QXComponentClasses& classes = QXComponentClasses::instance();
  // The getter is captured by value because the stored factory outlives this call. Capturing the
  // account pointer itself would fix the screen to whichever account was present at registration.
  classes.registerClass("QXContinuLoginRewardComponent",
                        [account] { return QXComponent::create<QXContinuLoginRewardComponent>(account()); });
  classes.registerClass("QXNewLoginRewardComponent",
                        [account] { return QXComponent::create<QXNewLoginRewardComponent>(account()); });
  classes.registerClass("QXVIPSystemComponent",
                        [account] { return QXComponent::create<QXVIPSystemComponent>(account()); });
  classes.registerClass("QXOnlineAwardComponent",
                        [account] { return QXComponent::create<QXOnlineAwardComponent>(account()); });
  classes.registerClass("QXFirstRechargeGiftComponent",
                        [account] { return QXComponent::create<QXFirstRechargeGiftComponent>(account()); });
  // The event shop's recharge tip opens this screen by the same text, so the name must change in
  // both places.
  classes.registerClass("RechargeOptionComponent",
                        [account] { return QXComponent::create<RechargeOptionComponent>(account()); });
  // Registered by type alone, so no account is handed over from here.
  classes.registerClass<QXAwardNotApplyComponent>("QXAwardNotApplyComponent");
  // The event shop, its two popups and the gift code.
  classes.registerClass("ShopComponent", [account] { return QXComponent::create<ShopComponent>(account()); });
  classes.registerClass<QXBuyItemNumComponent>("QXBuyItemNumComponent");
  classes.registerClass<QXItemViewComponent>("QXItemViewComponent");
  classes.registerClass<QXGiftConversionPackageComponent>("QXGiftConversionPackageComponent");
  // The wish pool, its die and its possible awards.
  classes.registerClass("QXPoolVowPanle", [account] { return QXComponent::create<QXPoolVowPanle>(account()); });
  classes.registerClass<QXRandomGriddleAction>("QXRandomGriddleAction");
  classes.registerClass<QXBlessAwardWarehouse>("QXBlessAwardWarehouse");
  // The activities and the grow award.
  classes.registerClass("QXActivityInfoComponent",
                        [account] { return QXComponent::create<QXActivityInfoComponent>(account()); });
  // As with the other factories, the account is read anew for each screen made, and whatever the
  // getter returns, null included, is passed on unchecked.
  classes.registerClass("QXGrowAwardComponent",
                        [account] { return QXComponent::create<QXGrowAwardComponent>(account()); });
}
