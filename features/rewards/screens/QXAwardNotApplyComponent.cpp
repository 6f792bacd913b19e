/*
 * Turns one click anywhere on the dialog into a pair of requests: initializeView only places the
 * dialog, and onMouseClick closes it, then sends the show request and the take request in that
 * order, with sent_ letting this happen once per instance.
 */
#include "features/rewards/screens/QXAwardNotApplyComponent.h"

#include "battle/module/BattlePanelRequests.h"
#include "enum/ComponentType.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"

using runtime::amf::Value;

QXAwardNotApplyComponent::QXAwardNotApplyComponent() {
  setAssetId(std::string(SKIN_MOVIE));
  setAssetName(std::string(SKIN_CLASS));
}

void QXAwardNotApplyComponent::initializeView() {
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]pending award dialog");
}

// Neither the event's target nor the base handler is used, so no part of the skin is exempt.
void QXAwardNotApplyComponent::onMouseClick(Event&) {
  // The dialog goes at the end of this event; a second click in it sends nothing more.
  if (std::exchange(sent_, true)) return;
  QXCompomentManager::close(ComponentType::COMPONENT_AWARD_NOT_APPLY);
  // The show request carries fixed blank values, as no battle result is held here.
  BattlePanelRequests::send(QXUpwardProtocol::SHOW_AWARD, Value::object({{"fightKey", Value(std::string())},
                                                                          {"life", 0},
                                                                          {"boxArray", Value::array({0, 0, 0})}}));
  BattlePanelRequests::send(QXUpwardProtocol::TO_AWARD, Value::object({}));
  runtime::trace(runtime::LogLevel::Info, "[ui]pending award asked for");
}
