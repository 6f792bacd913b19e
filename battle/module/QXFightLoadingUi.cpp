#include "battle/module/QXFightLoadingUi.h"

#include "battle/module/QXFightLoadingComponent.h"
#include "core/QXCoreServices.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"

QXFightLoadingUi::QXFightLoadingUi(std::shared_ptr<IGameUi> inner, runtime::Loop& loop)
    : inner_(std::move(inner)), loop_(loop) {}

void QXFightLoadingUi::addFightLoading() {
  if (loading_) return;
  loading_ = QXComponent::create<QXFightLoadingComponent>(loop_);
  // On the stage's pop-up layer: the screens in force, not the ones this wraps.
  QXCoreServices::ui().addPopUp(loading_, true);
  loading_->loadAsset();
  runtime::trace(runtime::LogLevel::Info, "[ui]fight loading shown");
}

void QXFightLoadingUi::setFightLoadMsg(const std::string& text) {
  if (loading_) loading_->setLoadMsg(text);
}

void QXFightLoadingUi::stopFightLoading(std::function<void()> done) {
  if (!loading_) {
    if (done) done();
    return;
  }
  loading_->stopProgress(std::move(done));
}

void QXFightLoadingUi::disposeFightLoading() {
  if (!loading_) return;
  const auto screen = std::move(loading_);
  screen->dispose();
  QXCoreServices::ui().removePopUp(*screen);
  // Its own timer event may be the one calling.
  loop_.deferRelease(screen);
  runtime::trace(runtime::LogLevel::Info, "[ui]fight loading removed");
}
