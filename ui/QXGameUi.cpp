/*
 * Carries the core's calls to the screen classes: messages, alerts and screens go to their static
 * classes, plain pop-ups to the stage's pop-up manager, and the battle loading straight to
 * `rest_`. Two calls, `initHintLayers` and `hideToolTip`, serve both sides, the local part first.
 * The object keeps no stage of its own; each method that needs one takes it from `QXUiContext` at
 * that moment.
 */
#include "ui/QXGameUi.h"

#include <stdexcept>

#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/display/Stage.h"
#include "ui/QXAlert.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXComponentClasses.h"
#include "ui/QXFadeMsgTip.h"
#include "ui/QXGameInstructSystem.h"
#include "ui/QXScrollMessage.h"
#include "ui/QXUiContext.h"

QXGameUi::QXGameUi(std::shared_ptr<IGameUi> rest) : rest_(std::move(rest)) {
  // The forwarding methods call `rest_` without a check, so a null one is refused here.
  if (!rest_) throw std::invalid_argument("QXGameUi: the later subsystems' part is missing");
}

void QXGameUi::initMessageLayers() { QXScrollMessage::init(QXUiContext::stageOf()); }
void QXGameUi::initHintLayers() {
  QXGameInstructSystem::init(QXUiContext::stageOf());
  rest_->initHintLayers();
}
void QXGameUi::setUpStage() {
  runtime::display::Stage& stage = QXUiContext::stageOf();
  QXFadeMsgTip::init(stage);
  // The runtime has no keyboard focus traversal and draws no focus rectangle,
  // so tab focus is off already; only the quality is set.
  stage.setQuality(runtime::display::StageQuality::Low);
  // From now on the application has a stage whose width decides the smoothing.
  QXSession::data().stageWidth = [weak = std::weak_ptr(QXUiContext::current().stage)] {
    // This function outlives `setUpStage`, so it holds the stage weakly and answers 0 once the
    // stage is gone.
    const auto shown = weak.lock();
    return shown ? shown->stageWidth() : 0;
  };
}
void QXGameUi::scrollWarn(const std::string& text) { QXScrollMessage::warn(text); }

void QXGameUi::showGameAlert(std::string_view kind, const std::string& title, const std::string& text,
                             AlertAnswer answer) {
  QXAlert::showGameAlert(kind, title, text, std::move(answer));
}

void QXGameUi::openComponent(std::string_view componentId, std::string_view componentClass,
                             const runtime::amf::Value& data, bool modal, std::string_view popUpList) {
  // The class picks the factory, the id names the opened screen; an unknown class returns before
  // the manager is touched.
  const auto* make = QXComponentClasses::instance().find(componentClass);
  if (make == nullptr) {
    runtime::trace(runtime::LogLevel::Error,
                   "[QXGameUi.openComponent] no screen class " + std::string(componentClass) + " for " +
                       std::string(componentId));
    return;
  }
  QXCompomentManager::open(componentId, *make, data, modal, popUpList);
}

void QXGameUi::closeComponentList(const std::vector<std::string>& componentIds) {
  QXCompomentManager::closeComponentList(componentIds);
}

void QXGameUi::hideToolTip() {
  // `hideTip` may be unset; `rest_` is told in either case.
  if (auto& hide = QXUiContext::current().hideTip) hide();
  rest_->hideToolTip();
}

void QXGameUi::addPopUp(std::shared_ptr<runtime::display::Node> popUp, bool modal) {
  if (!popUp) return;
  auto& manager = QXUiContext::stageOf().popUpManager();
  // Taken before the move below empties `popUp`, because centring still needs the node after it
  // has been added.
  runtime::display::Node& node = *popUp;
  manager.addPopUp(std::move(popUp), modal, runtime::display::PopUpChildList::Parent);
  manager.centerPopUp(node);
}

void QXGameUi::removePopUp(const runtime::display::Node& popUp) {
  QXUiContext::stageOf().popUpManager().removePopUp(popUp);
}

void QXGameUi::addFightLoading() { rest_->addFightLoading(); }
void QXGameUi::setFightLoadMsg(const std::string& text) { rest_->setFightLoadMsg(text); }
void QXGameUi::stopFightLoading(std::function<void()> done) { rest_->stopFightLoading(std::move(done)); }
void QXGameUi::disposeFightLoading() { rest_->disposeFightLoading(); }
