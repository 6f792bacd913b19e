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
  // Seconds since 1970.
  double userGameRegTime = 0;
  std::int32_t today = 0;
  // What a battle award changes.
  std::int32_t silver = 0;
  std::int32_t exp = 0;
  std::int32_t energy = 0;
  std::int32_t equipmentFragment = 0;
  // A battle award was shown but not taken yet.
  bool notApplyAward = false;

  // Combat power of the player's line-up; setting it executes USER_FIGHT_CAP_CHANGE.
  std::int32_t fightCapability() const { return fightCapability_; }
  void setFightCapability(std::int32_t value) {
    fightCapability_ = value;
    QXFunctionManager::instance().executeFunction(QXGlobaldef::USER_FIGHT_CAP_CHANGE);
  }

 private:
  std::int32_t fightCapability_ = 0;
};
