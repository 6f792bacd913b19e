#include "features/adventure/QXAdventureProxy.h"

#include <string>

#include "battle/module/BattleSession.h"
#include "battle/module/QXFightKeyInfo.h"
#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "network/QXDownwardProtocol.h"

using runtime::amf::Value;

QXAdventureProxy::QXAdventureProxy() {
  functions_.registerFunction<&QXAdventureProxy::onEnterFightKey>(
      std::to_string(QXDownwardProtocol::ENTER_FIGHT_KEY), this);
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
