/*
 * Supplies the novice set of values to the shared login-reward screen: its state, gift column,
 * request numbers and reply handling. The state lives in the manager's static fields, not in this
 * object, so it outlasts the screen. The reply methods write the same fields that awardSet reads.
 */
#include "features/rewards/screens/QXNewLoginRewardComponent.h"

#include "enum/ComponentType.h"
#include "features/rewards/QXContinueLoginAwardManager.h"
#include "network/QXDownwardProtocol.h"
#include "templates/QXContinuLoginTemplate.h"

using M = QXContinueLoginAwardManager;

std::string_view QXNewLoginRewardComponent::screenId() const { return ComponentType::COMPONENT_NEW_LOGIN_AWARD; }

// The order is fixed by AwardSet: count, day flag and last time, then the three membership flags.
LoginRewardScreen::AwardSet QXNewLoginRewardComponent::awardSet() const {
  return {M::noviceAwardCount(),    M::isAward(),           M::noviceAwardLastTime(),
          M::isVipNoviceAward(), M::isAmbritNoviceAward(), M::isMalowayNoviceAward()};
}

std::int32_t QXNewLoginRewardComponent::dayGift(const QXContinuLoginTemplate& row) const { return row.gift2_id; }
// The request table has no names for these two: their replies' numbers.
std::int32_t QXNewLoginRewardComponent::dayRequest() const { return QXDownwardProtocol::NOVICE_AWARD; }
std::int32_t QXNewLoginRewardComponent::memberRequest() const {
  return QXDownwardProtocol::VIP_AMBRIT_MALOWAY_NOVICE_AWARD;
}

void QXNewLoginRewardComponent::takeDayReply(const runtime::amf::Value& reply) {
  M::isAward() = reply["isAward"].toBool();
  M::noviceAwardCount() = reply["noviceAwardCount"].toInt();
  M::isHasMenu() = reply["isHasMenu"].toBool();
  // A missing time becomes 0; a given one is multiplied by 1000 before it is stored, so 1500 is
  // kept as 1500000.
  M::noviceAwardLastTime() = (reply["noviceAwardLastTime"].isNullish() ? 0.0 : reply["noviceAwardLastTime"].toNumber()) * 1000;
}

void QXNewLoginRewardComponent::takeMemberReply(const runtime::amf::Value& reply) {
  M::isVipNoviceAward() = reply["isVipNoviceAward"].toBool();
  M::isAmbritNoviceAward() = reply["isAmbritNoviceAward"].toBool();
  M::isMalowayNoviceAward() = true;
}
