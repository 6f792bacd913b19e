#include "features/adventure/QXAdventureProxy.h"

#include <string>

#include "battle/module/BattleSession.h"
#include "battle/module/QXFightKeyInfo.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "features/account/QXUserInfo.h"
#include "network/QXDownwardProtocol.h"
#include "runtime/Log.h"

using runtime::amf::Value;

QXAdventureProxy::QXAdventureProxy() {
  functions_.registerFunction<&QXAdventureProxy::onEnterFightKey>(
      std::to_string(QXDownwardProtocol::ENTER_FIGHT_KEY), this);
  functions_.registerFunction<&QXAdventureProxy::onToAward>(std::to_string(QXDownwardProtocol::TO_AWARD), this);
}

QXFightKeyInfo QXAdventureProxy::readFightKeyInfo(const Value& body) {
  QXFightKeyInfo info;
  if (body.has("defaultJuiceId")) info.defaultJuiceId = body["defaultJuiceId"].toInt();
  info.tollgateId = body["tollgateId"].toInt();
  info.isRandom = body["isRandom"].toBool();
  if (body.has("fightKey")) info.fightKey = body["fightKey"].toText();
  info.fightCoolStatus = body["fightCoolStatus"].toBool();
  info.fightCoolTime = body["fightCoolTime"].toInt();
  if (body.has("moveToUserIdTeam") && !body["moveToUserIdTeam"].isNull()) {
    info.moveToUserIdTeam = body["moveToUserIdTeam"].toText();
  }
  info.autoRandom = body["autoRandom"].toBool();
  return info;
}

void QXAdventureProxy::onEnterFightKey(const Value& body) {
  const QXFightKeyInfo info = readFightKeyInfo(body);
  BattleSession::currentTollgate() = info.tollgateId;
  BattleSession::fightKey() = info.fightKey;
  QXFunctionManager& bus = QXFunctionManager::instance();
  if (info.autoRandom) bus.executeFunction(QXGlobaldef::FIGHT_COOL_DOWN_COMPLETE);
  bus.executeFunction(QXGlobaldef::ENTER_FIGHT_KEY_COMPLETE, info);
}

void QXAdventureProxy::onToAward(const Value& body) {
  QXFunctionManager& bus = QXFunctionManager::instance();
  const Value& update = body["awardUpdateInfo"];
  if (account_ != nullptr) {
    QXUserInfo& user = *account_;
    user.notApplyAward = false;
    const std::int32_t gold = body["gold"].toInt();
    const std::int32_t silver = body["silver"].toInt();
    const std::int32_t level = body["manor_lv"].toInt();
    const bool goldChanged = gold != user.gold();
    user.energy = body["energy"].toInt();
    user.exp = body["exp"].toInt();
    if (goldChanged) user.setGold(gold);
    if (silver != user.silver()) user.setSilver(silver);
    if (level > 0 && level != user.manorLvl) user.setManorLvl(level);
    user.equipmentFragment = body["equipmentFragment"].toInt();
    runtime::trace(runtime::LogLevel::Info, "[award]applied: gold " + std::to_string(user.gold()) + " silver " +
                                                std::to_string(user.silver()) + " exp " + std::to_string(user.exp) +
                                                " fragments " + std::to_string(user.equipmentFragment));
  }
  bus.executeFunction(QXGlobaldef::UPDATE_EXP_BAR_INFO);
  bus.executeFunction("kkkkkk", update["isSmallTollgateUpdate"].toBool());
}
