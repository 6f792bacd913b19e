#include "launcher/shell/PeltaVindel.h"

#include "launcher/update/MessageBox.h"
#include "runtime/Log.h"

PeltaVindel::PeltaVindel(Services services, UpdateScanner::Services updateServices)
    : APPBaseSDK(std::move(services)), updateServices_(std::move(updateServices)) {}

PeltaVindel::~PeltaVindel() {
  if (errorBox_) MessageBox::hide(errorBox_);
}

void PeltaVindel::startUp() {
  init();
  initUpdate(nullptr, true, true);
}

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
  runtime::trace(runtime::LogLevel::Info, "[launcher]update phase complete; no store SDK here: loading the game");
  loadGame();
}

void PeltaVindel::loadGameComplete() {
  runtime::trace(runtime::LogLevel::Info, "[launcher]game program loaded");
  if (gameLoaded) gameLoaded();
}

void PeltaVindel::onLoadGameFailed(const std::string& error) {
  auto* scanner = dynamic_cast<UpdateScanner*>(updateManage_.get());
  runtime::display::Group& parent = scanner && scanner->container() ? *scanner->container() : *this;
  errorBox_ = MessageBox::show(*updateServices_.skins, "错误", PROGRAM_ERROR_PREFIX + error, parent);
  const auto quit = updateServices_.quit;
  errorBox_->yesClick = quit;
  errorBox_->noClick = quit;
}
