/*
 * Handles the popup for one guild member. initializeView decodes the opening data into record_,
 * and the click handler takes the member id, the guild level and the record for the conferral
 * dialog from there. Transfer and kick reach the guild manager only through callbacks given to the
 * gold confirmation.
 */
#include "features/social/screens/QXSociatyPositionComponent.h"

#include "core/IGameUi.h"
#include "core/QXCoreServices.h"
#include "enum/ComponentType.h"
#include "enum/GoldConsumptionType.h"
#include "features/social/QXSociatySystemManager.h"
#include "runtime/Log.h"
#include "templates/QXGlobalFunction.h"
#include "templates/QXGuildInfoTemplate.h"
#include "templates/RegistryLookup.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXGoldCommonUtil.h"

using runtime::amf::Value;

QXSociatyPositionComponent::QXSociatyPositionComponent() {
  setAssetId(std::string(SKIN));
  setAssetName(std::string(SKIN));
}

void QXSociatyPositionComponent::initializeView() {
  record_ = QXSociatyPositionInfo::fromWire(data().isArray() ? data()[0] : Value());
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, "[ui]guild member popup for " + record_.memberUserId);
}

void QXSociatyPositionComponent::onMouseClick(Event& event) {
  const std::string_view name = targetName(event);
  // Both prices come from the row of the guild's level; if the lookup finds none, they are 0.
  const auto row = tables::lookup(&QXTemplateDataManager::guildLoader, record_.sociatyLvl);
  // The callbacks below capture this copy and not the component, since the popup may be closed
  // before the player confirms. For the same reason they ask for the current manager when they
  // run.
  const std::string member = record_.memberUserId;
  if (name == "btn_close") {
    QXCompomentManager::close(ComponentType::COMPONENT_SOCIATY_POSITION);
  } else if (name == "btn_confer") {
    // The record travels as the first element of an array, the same shape that initializeView
    // reads here.
    QXCoreServices::ui().openComponent(ComponentType::COMPONENT_SOCIATY_JOB_CONFER, "QXSociatyJobConferComponent",
                                       Value::array({record_.toValue()}), true, "parent");
  } else if (name == "btn_attorn") {
    QXGoldCommonUtil::consumeGold(row ? row->assignment_gold : 0,
                                  QXGlobalFunction::goldConsumTips(GoldConsumptionType::ATTORN_LEADER), [member] {
                                    if (auto* guilds = QXSociatySystemManager::current()) guilds->sendAttornLeaderPosition(member);
                                  });
  } else if (name == "btn_kick") {
    QXGoldCommonUtil::consumeGold(row ? row->kick_gold : 0,
                                  QXGlobalFunction::goldConsumTips(GoldConsumptionType::KICK_MEMBER), [member] {
                                    if (auto* guilds = QXSociatySystemManager::current()) guilds->sendKickMember(member);
                                  });
  }
}
