/*
 * Fills in the hooks of LoginRewardScreen for one award set: the base asks for the state, gift ids
 * and request numbers, and the reply hooks write the results back into QXSession. The state lives
 * in QXSession and the award manager, not in this object.
 */
#include "features/rewards/screens/QXContinuLoginRewardComponent.h"

#include "core/QXSession.h"
#include "enum/ComponentType.h"
#include "features/rewards/QXContinueLoginAwardManager.h"
#include "network/QXUpwardProtocol.h"
#include "templates/QXContinuLoginTemplate.h"

std::string_view QXContinuLoginRewardComponent::screenId() const { return ComponentType::COMPONENT_LOGIN_AWARD; }

// The values are matched to AwardSet by position, so their order must follow its declaration.
LoginRewardScreen::AwardSet QXContinuLoginRewardComponent::awardSet() const {
  return {QXSession::successiveDays(),   QXSession::isSuccessiveAward(),  QXSession::lastSuccessiveTime(),
          QXSession::isVipDailyAward(), QXSession::isAmbritDailyAward(), QXSession::isMalowayDailyAward()};
}

std::int32_t QXContinuLoginRewardComponent::dayGift(const QXContinuLoginTemplate& row) const { return row.gift_id; }
std::int32_t QXContinuLoginRewardComponent::dayRequest() const { return QXUpwardProtocol::SUCCESSIVE_AWARD; }
std::int32_t QXContinuLoginRewardComponent::memberRequest() const { return QXUpwardProtocol::VIP_AMBRIT_DAILY_AWARD; }

// The accessors return references that are assigned through. The key "succesiveDays" must keep
// this spelling to match the reply.
void QXContinuLoginRewardComponent::takeDayReply(const runtime::amf::Value& reply) {
  QXContinueLoginAwardManager::noviceAwardCount() = reply["noviceAwardCount"].toInt();
  QXSession::isSuccessiveAward() = reply["isSuccessiveAward"].toBool();
  QXSession::successiveDays() = reply["succesiveDays"].toInt();
}

// The third flag is set to true whatever the reply holds; the other two are taken from it.
void QXContinuLoginRewardComponent::takeMemberReply(const runtime::amf::Value& reply) {
  QXSession::isVipDailyAward() = reply["isVipDailyAward"].toBool();
  QXSession::isAmbritDailyAward() = reply["isAmbritDailyAward"].toBool();
  QXSession::isMalowayDailyAward() = true;
}
