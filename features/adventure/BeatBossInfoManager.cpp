#include "features/adventure/BeatBossInfoManager.h"

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "network/QXUpwardProtocol.h"

using runtime::amf::Value;

namespace {
const char kAward = 0;
}

BeatBossInfoManager::BeatBossInfoManager() {
  bus_.registerFunction(std::to_string(QXUpwardProtocol::BOSS_FIGHT_AWARD), QXFunctionId{this, &kAward},
                        [this](const QXFunctionArgs& args) { onBossFightAward(args.get<Value>(0)); });
}

void BeatBossInfoManager::onBossFightAward(const Value& answer) {
  fightInfo.awardState = answer["bossAwardState"].toInt();
  QXFunctionManager::instance().executeFunction(QXGlobaldef::SYNC_GIFT_AWARD_USERINFO, answer, true);
}
