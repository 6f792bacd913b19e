/*
 * Stores a value first and then executes its bus key, so a listener that reads the record back
 * finds the new value. The VIP level and the energy seconds have no field of their own: they are
 * worked out on each read, from the recharged gold and from the countdown.
 */
#include "features/account/QXUserInfo.h"

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"
#include "templates/QXGlobalFunction.h"

namespace {
void announce(std::string_view key) { QXFunctionManager::instance().executeFunction(key); }
}  // namespace

void QXUserInfo::setUserName(std::string value) {
  userName_ = std::move(value);
  announce(QXGlobaldef::USER_NAME_CHANGE);
}

void QXUserInfo::setFigureUrl(Value value) {
  figureUrl_ = std::move(value);
  announce(QXGlobaldef::USER_HEAD_CHANGE);
}

void QXUserInfo::setGold(std::int32_t value) {
  gold_ = value;
  announce(QXGlobaldef::USER_GOLD_CHANGE);
}

void QXUserInfo::setSilver(std::int32_t value) {
  silver_ = value;
  announce(QXGlobaldef::USER_SILVER_CHANGE);
}

void QXUserInfo::setManorLvl(std::int32_t value) {
  // From 5 to 6 announces the level-up; 5 to 7, 1 to 2 and the first fill from 0 do not. The test
  // has to stay above the store, which overwrites the old level it compares with.
  if (value != manorLvl && manorLvl != 0 && manorLvl != 1 && value == manorLvl + 1)
    announce(QXGlobaldef::LVL_UP_COMPLETE);
  manorLvl = value;
  announce(QXGlobaldef::USER_LVL_CHANGE);
}

void QXUserInfo::setFightCapability(std::int32_t value) {
  fightCapability_ = value;
  announce(QXGlobaldef::USER_FIGHT_CAP_CHANGE);
}

void QXUserInfo::setGameVipLevel(std::int32_t value) {
  gameVipLevel_ = value;
  announce(QXGlobaldef::USER_GAME_VIP_CHANGE);
}

std::int32_t QXUserInfo::vipLvl() const { return QXGlobalFunction::getUserRechargeVipLevel(currentRechargeGold); }

std::int32_t QXUserInfo::energyRecoveryTime() const {
  return energyRecoveryCountTimer ? energyRecoveryCountTimer->interval() : 0;
}

void QXUserInfo::setEnergyRecoveryTime(std::int32_t seconds) {
  if (energyRecoveryCountTimer) energyRecoveryCountTimer->setInterval(seconds);
}
