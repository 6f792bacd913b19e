/*
 * Plays a cartoon once and then announces its end over the bus and closes; a missing clip or a
 * failed load leads to the same announcement, and ended_ keeps it from being made twice.
 */
#include "battle/module/QXAutoFightCartoonComponent.h"

#include <string>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "enum/ComponentType.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXUiFunction.h"

namespace {
constexpr std::string_view kCartoonWho = "[QXAutoFightCartoonComponent]";
}  // namespace

QXAutoFightCartoonComponent::QXAutoFightCartoonComponent() {
  setAssetId(std::string(SKIN_FILE));
  setAssetName(std::string(SKIN_CLASS));
}

void QXAutoFightCartoonComponent::initializeView() {
  // The award stays hidden behind the cartoon until it has played.
  QXCompomentManager::adjustComponentPosition(*this);
  // An open reward screen would otherwise cover the cartoon.
  if (QXCompomentManager::hasComponent(ComponentType::COMPONENT_BATTLE_REWARD)) QXCompomentManager::OpenToFront(*this);
  auto* clip = QXUiFunction::skinChild<runtime::display::Clip>(*mainClip(), "cartoonMC", kCartoonWho);
  if (clip == nullptr) {
    // Without its animation the cartoon has nothing to wait for: the award is shown at once.
    onCartoonEnd();
    return;
  }
  cartoonMC_ = std::static_pointer_cast<runtime::display::Clip>(clip->shared_from_this());
  cartoonMC_->gotoAndStop(START_LABEL);
  // The clip stands on its start label before the end action takes it over.
  end_.play(*cartoonMC_, START_LABEL, [this] { onCartoonEnd(); });
}

void QXAutoFightCartoonComponent::announceEnd() {
  if (ended_) return;
  ended_ = true;
  QXFunctionManager::instance().executeFunction(QXGlobaldef::AUTO_FIGHT_CARTOON_END);
}

void QXAutoFightCartoonComponent::onCartoonEnd() {
  if (ended_) return;
  // Holds the component alive through clear(), which may let go of the last other reference.
  auto keep = shared_from_this();
  if (cartoonMC_) cartoonMC_->gotoAndStop(START_LABEL);
  announceEnd();
  QXCompomentManager::clear(*this);
}

void QXAutoFightCartoonComponent::loadErrorHandler() {
  auto keep = shared_from_this();
  // Announced before the base class handles the error, so whoever waits for the key is released
  // first.
  announceEnd();
  QXBaseComponent::loadErrorHandler();
}

// Without this the end action could still call into a component that is being taken down.
void QXAutoFightCartoonComponent::removeCallBacks() { end_.cancel(); }

void QXAutoFightCartoonComponent::onMouseClick(Event& /*event*/) {}
