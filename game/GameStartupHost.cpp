#include "game/GameStartupHost.h"

#include "battle/module/QXBattle.h"
#include "battle/module/QXFightDataManager.h"
#include "battle/module/QXFightShortcutKeyHelpCompoment.h"
#include "battle/module/QXSendFightKeyInfo.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "features/account/QXUserInfoManager.h"
#include "game/QXSingletionManager.h"
#include "battle/module/TollgateStory.h"
#include "core/QXCoreServices.h"
#include "core/QXModuleRegistry.h"
#include "core/QXSession.h"
#include "game/BattleModuleServices.h"
#include "features/account/QXMainScene.h"
#include "features/account/screens/QXGMOrderComponent.h"
#include "features/account/screens/QXPlayerDetailComponent.h"
#include "features/account/screens/SystemSettingComponent.h"
#include "features/princess/screens/QXPrincessComponent.h"
#include "features/princess/screens/QXPrincessListComponent.h"
#include "features/princess/screens/QXDailyTaskAwardComponent.h"
#include "features/princess/screens/QXDailyTaskInfoComponent.h"
#include "game/QXProxyManager.h"
#include "features/rewards/screens/AchievementScreenClasses.h"
#include "features/rewards/screens/AwardScreenClasses.h"
#include "features/rewards/screens/QXImposeComponent.h"
#include "features/rewards/screens/QXRewardListComponent.h"
#include "ui/QXComponentClasses.h"
#include "game/GameUtil.h"
#include "game/Main.h"
#include "launcher/QXLogin.h"
#include "launcher/QXOptioningDialog.h"
#include "features/social/WordFilter.h"
#include "features/warriors/QXWarriorInfoManager.h"
#include "runtime/Log.h"

namespace {
void opened(const char* name) { runtime::trace(runtime::LogLevel::Info, std::string("[startup]module ") + name); }

QXUserInfo* localAccount() {
  QXSingletionManager* registry = QXSingletionManager::instance();
  return registry && registry->userInfoManager ? &registry->userInfoManager->userInfo() : nullptr;
}

// The main scene's service screens: settings, the GM console, the levy and the reward list.
void registerMainSceneScreens() {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass<SystemSettingComponent>("SystemSettingComponent");
  classes.registerClass<QXGMOrderComponent>("QXGMOrderComponent");
  classes.registerClass<QXRewardListComponent>("QXRewardListComponent");
  classes.registerClass("QXImposeComponent", [] { return QXComponent::create<QXImposeComponent>(localAccount()); });
}

// The princess list and training screens, over the princess records and requests.
PrincessScreenServices princessServices() {
  PrincessScreenServices services;
  services.account = localAccount();
  if (QXSingletionManager* registry = QXSingletionManager::instance())
    services.princesses = registry->princessInfoManager.get();
  if (QXProxyManager* proxies = QXProxyManager::instance()) services.proxy = proxies->princessTaskProxy.get();
  return services;
}

void registerPrincessScreens() {
  QXComponentClasses& classes = QXComponentClasses::instance();
  classes.registerClass("QXPrincessListComponent",
                        [] { return QXComponent::create<QXPrincessListComponent>(princessServices()); });
  classes.registerClass("QXPrincessComponent", [] { return QXComponent::create<QXPrincessComponent>(princessServices()); });
  classes.registerClass("QXDailyTaskInfoComponent",
                        [] { return QXComponent::create<QXDailyTaskInfoComponent>(princessServices()); });
  classes.registerClass("QXDailyTaskAwardComponent",
                        [] { return QXComponent::create<QXDailyTaskAwardComponent>(princessServices()); });
}

// The new player's opening: names checked with the player's word filter,
// the accepted choice taken into the account and the warriors, then tollgate 1.
std::shared_ptr<QXOptioningDialog> makeOptioningDialog(const std::weak_ptr<Main>& weak) {
  QXOptioningDialog::Services services;
  services.filter = [filter = std::make_shared<WordFilter>()](std::string_view name) { return filter->filter(name); };
  services.accepted = [](const runtime::amf::Value& answer) {
    QXSingletionManager* managers = QXSingletionManager::instance();
    if (QXUserInfo* account = localAccount()) {
      account->setUserName(answer["userName"].toText());
      account->picWarriorId = answer["warriorId"].toInt();
    }
    if (managers && managers->warriorInfoManager) managers->warriorInfoManager->onRecvLoginWarriorInfo(answer);
  };
  services.sendFirstFight = [weak] {
    if (auto entry = weak.lock()) {
      QXSendFightKeyInfo request;
      request.tollgateId = 1;
      request.isRandom = false;
      request.juiceId = QXSession::defaultJuiceId();
      entry->sendFightKey(request);
    }
  };
  services.systemAlert = [](const std::string& text) { GameUtil::showSystemAlert(text); };
  return std::make_shared<QXOptioningDialog>(std::move(services));
}

// What the battle's HUD commands need of the program around the battle: the
// key help, the names of the fight's members and the player's gold.
void connectBattleCommands(QXBattle& battle) {
  battle.commandHooks.openScreen = [](const std::string& screen) {
    if (screen == ComponentType::COMPONENT_SHORTCUT) QXFightShortcutKeyHelpCompoment::open();
    else runtime::trace(runtime::LogLevel::Warn, "[battle]no screen " + screen + " to open");
  };
  battle.commandHooks.showPlayerDetail = [](const std::string& userID) {
    QXPlayerDetailComponent::showCurrentPlayerDetailInfo(userID, true);
  };
  battle.commandHooks.memberName = [](const std::string& userID) -> std::string {
    QXSingletionManager* registry = QXSingletionManager::instance();
    const auto data = registry && registry->fightDataManager ? registry->fightDataManager->getFightData(userID) : nullptr;
    return data && data->userName ? *data->userName : std::string();
  };
  battle.setGold = [](std::int32_t gold) {
    QXSingletionManager* registry = QXSingletionManager::instance();
    if (!registry || !registry->userInfoManager) return;
    QXUserInfo& user = registry->userInfoManager->userInfo();
    if (user.gold() != gold) user.setGold(gold);
  };
}
}  // namespace

GameStartupHost::GameStartupHost(std::shared_ptr<Main> main) : main_(std::move(main)) {
  TollgateStory::registerScreens();
  registerMainSceneScreens();
  registerPrincessScreens();
  AwardScreenClasses::registerAll(localAccount);
  AchievementScreenClasses::registerAll(localAccount);
  QXModuleRegistry::registerModule(Main::MODULE_URL_LOGIN, [this] {
    opened(Main::MODULE_URL_LOGIN);
    return std::make_shared<QXLogin>(*this);
  });
  if (!QXModuleRegistry::hasModule(Main::MODULE_URL_MAIN_SCENE)) {
    std::weak_ptr<Main> weak = main_;
    QXModuleRegistry::registerModule(Main::MODULE_URL_MAIN_SCENE, [weak] {
      opened(Main::MODULE_URL_MAIN_SCENE);
      QXMainScene::Services services;
      services.account = localAccount();
      if (QXSingletionManager* registry = QXSingletionManager::instance(); registry && registry->systemNoticeManager)
        services.notices = &registry->systemNoticeManager->notices();
      if (QXSingletionManager* registry = QXSingletionManager::instance()) {
        services.friends = registry->friendManger.get();
        services.openGuild = [] {
          if (QXSingletionManager* managers = QXSingletionManager::instance(); managers && managers->sociatyManager)
            managers->sociatyManager->sendSociatyListInfo();
        };
        services.boss = &registry->beatBossInfoManager->fightInfo;
        services.figures.recruited = [] {
          QXSingletionManager* managers = QXSingletionManager::instance();
          return managers && managers->warriorInfoManager ? managers->warriorInfoManager->getRecruitList()
                                                          : std::vector<std::shared_ptr<QXWarriorInfo>>{};
        };
        services.meetings = [] {
          QXSingletionManager* managers = QXSingletionManager::instance();
          if (managers && managers->warriorInfoManager) managers->warriorInfoManager->lockShowIndenture();
        };
        services.figures.decoratedLoots = [] {
          QXSingletionManager* managers = QXSingletionManager::instance();
          return managers && managers->lootInfoManager ? managers->lootInfoManager->getDecoratedLoots()
                                                       : std::vector<QXLootInfo>{};
        };
      }
      services.sendFightKey = [weak](std::int32_t tollgateId) {
        if (auto entry = weak.lock()) {
          QXSendFightKeyInfo request;
          request.tollgateId = tollgateId;
          entry->sendFightKey(request);
        }
      };
      return std::make_shared<QXMainScene>(std::move(services));
    });
  }
  if (!QXModuleRegistry::hasModule(Main::MODULE_URL_OPTIONING_DIALOG)) {
    std::weak_ptr<Main> weak = main_;
    QXModuleRegistry::registerModule(Main::MODULE_URL_OPTIONING_DIALOG, [weak] {
      opened(Main::MODULE_URL_OPTIONING_DIALOG);
      return makeOptioningDialog(weak);
    });
  }
  if (!QXModuleRegistry::hasModule(Main::MODULE_URL_BATTLE)) {
    std::weak_ptr<Main> weak = main_;
    QXModuleRegistry::registerModule(Main::MODULE_URL_BATTLE, [weak] {
      opened(Main::MODULE_URL_BATTLE);
      auto battle = std::make_shared<QXBattle>(BattleModuleServices::make(weak.lock(), QXCoreServices::loop()));
      connectBattleCommands(*battle);
      battle->preInit();
      return battle;
    });
  }
}

std::string GameStartupHost::getConnectServerIPType() { return main_->getConnectServerIPType(); }
void GameStartupHost::showSystemAlert(const std::string& text) { GameUtil::showSystemAlert(text); }
void GameStartupHost::enterGame() { main_->enterGame(); }
void GameStartupHost::toLoginModule() { main_->toLoginModule(); }
