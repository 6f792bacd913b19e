#include "game/GameStartupHost.h"

#include "battle/module/QXBattle.h"
#include "battle/module/TollgateStory.h"
#include "core/QXCoreServices.h"
#include "core/QXModuleRegistry.h"
#include "game/BattleModuleServices.h"
#include "features/account/QXMainScene.h"
#include "game/GameUtil.h"
#include "game/Main.h"
#include "launcher/QXLogin.h"
#include "runtime/Log.h"

namespace {
void opened(const char* name) { runtime::trace(runtime::LogLevel::Info, std::string("[startup]module ") + name); }
}  // namespace

GameStartupHost::GameStartupHost(std::shared_ptr<Main> main) : main_(std::move(main)) {
  TollgateStory::registerScreens();
  QXModuleRegistry::registerModule(Main::MODULE_URL_LOGIN, [this] {
    opened(Main::MODULE_URL_LOGIN);
    return std::make_shared<QXLogin>(*this);
  });
  if (!QXModuleRegistry::hasModule(Main::MODULE_URL_MAIN_SCENE)) {
    QXModuleRegistry::registerModule(Main::MODULE_URL_MAIN_SCENE, [] {
      opened(Main::MODULE_URL_MAIN_SCENE);
      return std::make_shared<QXMainScene>();
    });
  }
  if (!QXModuleRegistry::hasModule(Main::MODULE_URL_BATTLE)) {
    std::weak_ptr<Main> weak = main_;
    QXModuleRegistry::registerModule(Main::MODULE_URL_BATTLE, [weak] {
      opened(Main::MODULE_URL_BATTLE);
      auto battle = std::make_shared<QXBattle>(BattleModuleServices::make(weak.lock(), QXCoreServices::loop()));
      battle->preInit();
      return battle;
    });
  }
}

std::string GameStartupHost::getConnectServerIPType() { return main_->getConnectServerIPType(); }
void GameStartupHost::showSystemAlert(const std::string& text) { GameUtil::showSystemAlert(text); }
void GameStartupHost::enterGame() { main_->enterGame(); }
void GameStartupHost::toLoginModule() { main_->toLoginModule(); }
