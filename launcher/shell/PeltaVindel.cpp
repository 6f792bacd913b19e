/*
 * Drives the launcher from update phase to game program. startUp runs the update scanner; its
 * completion either loads the game at once or starts the store service, whose events then lead
 * through login to a delayed loadGame. Failed logins and an unloadable program end in a message
 * box kept in errorBox_.
 */
#include "launcher/shell/PeltaVindel.h"

#include "launcher/IUpdateManage.h"
#include "launcher/QXAppStatus.h"
#include "launcher/store/StoreChannelService.h"
#include "launcher/store/UMengHandler.h"
#include "launcher/store/UserProxyVindel.h"
#include "launcher/update/MessageBox.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"

PeltaVindel::PeltaVindel(Services services, UpdateScanner::Services updateServices,
                         std::shared_ptr<StoreChannelService> store)
    : APPBaseSDK(std::move(services)), updateServices_(std::move(updateServices)), store_(std::move(store)) {}

PeltaVindel::~PeltaVindel() {
  // The store service is shared and may live on, while its listener holds a raw this.
  if (store_) store_->onLauncherEvent = nullptr;
  if (errorBox_) MessageBox::hide(errorBox_);
}

void PeltaVindel::startUp() {
  init();
  // Made only for its constructor's effect; the object itself is not needed afterwards.
  UMengHandler statistics;
  initUpdate(nullptr, true, true);
}

// The manager argument is ignored, which is why startUp can pass null: the scanner is built here.
// Its container is fitted to the stage and is held by both the display tree and the scanner.
void PeltaVindel::initUpdate(std::shared_ptr<IUpdateManage>, bool checkUpdates, bool autoStart) {
  auto scanner = std::make_shared<UpdateScanner>(updateServices_);
  auto container = std::make_shared<runtime::display::Group>();
  setWHXY(container.get());
  addChild(container);
  scanner->setContainer(std::move(container));
  APPBaseSDK::initUpdate(std::move(scanner), checkUpdates, autoStart);
}

void PeltaVindel::onCheckComplete() {
  APPBaseSDK::onCheckComplete();
  if (!store_ || !store_->proxy().available()) {
    runtime::trace(runtime::LogLevel::Info, "[launcher]update phase complete; no store SDK here: loading the game");
    loadGame();
    return;
  }
  runtime::trace(runtime::LogLevel::Info, "[launcher]update phase complete; starting the store SDK");
  // Set before start, so an SDK_INIT event raised during start is not lost.
  store_->onLauncherEvent = [this](const UserEvent& event) { onStoreEvent(event); };
  store_->start();
}

void PeltaVindel::onStoreEvent(const UserEvent& event) {
  if (event.type == UserEvent::SDK_INIT) {
    runtime::trace(runtime::LogLevel::Info, "[launcher]store SDK ready; store login");
    // Only the manager's own teardown runs; updateManage_ stays set, and onLoadGameFailed still
    // looks there for a container.
    if (updateManage_) updateManage_->destoy();
    store_->proxy().login();
  } else if (event.type == UserEvent::LOGIN_RESUTL) {
    // Later logins (the SDK may report one again) start nothing.
    store_->onLauncherEvent = nullptr;
    runtime::trace(runtime::LogLevel::Info, "[launcher]store login done");
    updateServices_.loop->addTimer(GAME_START_DELAY_MS, [this] { loadGame(); });
  } else if (event.type == UserEvent::LOGIN_FAILED) {
    showLoginFailed();
  }
}

void PeltaVindel::showLoginFailed() {
  // Repeated failures replace the box instead of stacking a new one on the old.
  if (errorBox_) MessageBox::hide(errorBox_);
  errorBox_ = MessageBox::show(*updateServices_.skins, LOGIN_FAILED_TITLE, LOGIN_FAILED_TEXT, *this);
  // The box goes after its own click.
  errorBox_->yesClick = [this] {
    updateServices_.loop->post([this] {
      MessageBox::hide(errorBox_);
      errorBox_.reset();
      // A retry repeats just the login; the service stays started and its listener stays attached,
      // so another failure comes back here.
      store_->proxy().login();
    });
  };
  errorBox_->noClick = updateServices_.quit;
}

void PeltaVindel::loadGameComplete() {
  runtime::trace(runtime::LogLevel::Info, "[launcher]game program loaded");
  if (gameLoaded) gameLoaded();
}

void PeltaVindel::onLoadGameFailed(const std::string& error) {
  // The cast gives null for an absent manager or one of another type; the box then goes on the
  // launcher itself.
  auto* scanner = dynamic_cast<UpdateScanner*>(updateManage_.get());
  runtime::display::Group& parent = scanner && scanner->container() ? *scanner->container() : *this;
  errorBox_ = MessageBox::show(*updateServices_.skins, "错误", PROGRAM_ERROR_PREFIX + error, parent);
  const auto quit = updateServices_.quit;
  // Both buttons quit, since there is nothing to continue with.
  errorBox_->yesClick = quit;
  errorBox_->noClick = quit;
}
