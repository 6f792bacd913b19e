/*
 * Carries the launcher's common sequence: init prepares the stage, initUpdate hands control to an
 * update manager, and loadGame opens the game program and reports through one of two virtual
 * hooks. The base onCheckComplete only detaches the callback; going on to loadGame is left to a
 * derived class.
 */
#include "launcher/shell/APPBaseSDK.h"

#include "launcher/IUpdateManage.h"
#include "launcher/QXAppStatus.h"
#include "runtime/Log.h"
#include "runtime/display/Stage.h"

APPBaseSDK::APPBaseSDK(Services services) : services_(std::move(services)) {}

APPBaseSDK::~APPBaseSDK() {
  // The manager is shared and may outlive this object, while its callback holds a raw this.
  if (updateManage_) updateManage_->onCheckComplete = nullptr;
}

void APPBaseSDK::init() {
  services_.stage->setQuality(runtime::display::StageQuality::Medium);
  QXAppStatus::setBackHandler(&QXAppStatus::exit);
  QXAppStatus::checkCacheVersion(services_.versionNumber);
}

void APPBaseSDK::initUpdate(std::shared_ptr<IUpdateManage> manager, bool checkUpdates, bool autoStart) {
  updateManage_ = std::move(manager);
  // Attached before start, so a check that ends during start is still noticed.
  updateManage_->onCheckComplete = [this] { onCheckComplete(); };
  updateManage_->start(checkUpdates, autoStart);
}

void APPBaseSDK::onCheckComplete() {
  if (updateManage_) updateManage_->onCheckComplete = nullptr;
}

void APPBaseSDK::loadGame() {
  std::string error;
  // With no loader set, the failure hook still runs, with an empty text.
  if (!services_.loadProgram || !services_.loadProgram(error)) {
    runtime::trace(runtime::LogLevel::Error, "[launcher]game program not loaded: " + error);
    onLoadGameFailed(error);
    return;
  }
  loadGameComplete();
}

void APPBaseSDK::destoy() {
  if (!updateManage_) return;
  // Detached first so that tearing the manager down cannot report a completed check. A second call
  // finds no manager and returns.
  updateManage_->onCheckComplete = nullptr;
  updateManage_->destoy();
  updateManage_.reset();
}

double APPBaseSDK::setWHXY(runtime::display::Node* object) const {
  if (object == nullptr) return 1;
  return runtime::display::letterbox(*object, services_.stage->stageWidth(), services_.stage->stageHeight());
}
