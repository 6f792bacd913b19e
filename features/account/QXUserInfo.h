#pragma once
// The account record of a player. The login fill sets the fields the entry
// needs; the account issue adds the rest of the record.
#include <cstdint>
#include <string>

#include "core/QXFunctionManager.h"
#include "core/QXGlobaldef.h"

class QXUserInfo {
 public:
  std::string userId;
  std::string userName;
  std::int32_t manorLvl = 0;
  // Current gold, the currency bought by recharging.
  std::int32_t gold = 0;
  std::int32_t gameVipLevel = 0;
  // The first warrior whose picture stands for the player (0 for none).
  std::int32_t picWarriorId = 0;
  // Seconds since 1970.
  double userGameRegTime = 0;
  std::int32_t today = 0;
  // Manor experience inside the current level.
  std::int32_t exp = 0;
  std::int32_t energy = 0;
  // Seconds of the energy countdown's interval (the countdown itself is not kept here yet).
  std::int32_t energyRecoveryTime = 0;
  std::int32_t equipmentFragment = 0;
  // A finished battle's award has not been taken yet.
  bool notApplyAward = false;

  // Setting the manor level executes LVL_UP_COMPLETE first (while the record
  // still holds the old level) when the level rises by exactly 1 from a level
  // of 2 or more, then USER_LVL_CHANGE.
  void setManorLvl(std::int32_t value) {
    auto& bus = QXFunctionManager::instance();
    if (value != manorLvl && manorLvl != 0 && manorLvl != 1 && value == manorLvl + 1)
      bus.executeFunction(QXGlobaldef::LVL_UP_COMPLETE);
    manorLvl = value;
    bus.executeFunction(QXGlobaldef::USER_LVL_CHANGE);
  }
  std::int32_t silver() const { return silver_; }
  // Setting the silver executes USER_SILVER_CHANGE.
  void setSilver(std::int32_t value) {
    silver_ = value;
    QXFunctionManager::instance().executeFunction(QXGlobaldef::USER_SILVER_CHANGE);
  }

  // Combat power of the player's line-up; setting it executes USER_FIGHT_CAP_CHANGE.
  std::int32_t fightCapability() const { return fightCapability_; }
  void setFightCapability(std::int32_t value) {
    fightCapability_ = value;
    QXFunctionManager::instance().executeFunction(QXGlobaldef::USER_FIGHT_CAP_CHANGE);
  }

 private:
  std::int32_t fightCapability_ = 0;
  std::int32_t silver_ = 0;
};
