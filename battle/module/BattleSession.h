#pragma once
// The state of the battle in progress, static as the battle code reads it;
// the values belong to the current context.
//   BattleSession::fightKey() = info.fightKey;
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "templates/QXTollgateTemplate.h"

class BattleSession {
 public:
  static constexpr int FIGHT_TYPE_SINGLE = 1;
  static constexpr int FIGHT_TYPE_KEY = 2;
  static constexpr int FIGHT_TYPE_ONLINE = 3;
  static constexpr int FIGHT_TYPE_ACTIVITY = 4;
  static constexpr int FIGHT_TYPE_TRIALS_FIGHT = 5;
  static constexpr int FIGHT_TYPE_BOSS_FIGHT = 6;

  // 1 whenever no battle runs.
  static std::int32_t& currentTollgate();
  // Empty: no key.
  static std::string& fightKey();
  static std::optional<std::string>& onlineAwardKey();
  static bool& isRandomFight();
  static std::int32_t& currentTollgateMonsterCount();
  // Set by setTollgateTemplate; the module's removal clears it while the
  // stored row stays.
  static bool& isOnlineFight();
  // Set: the seed of every offline fight, in place of the device's draw (a
  // replay of a recorded battle); online fights take the server's as always.
  static std::optional<double>& fixedOfflineSeed();

  // Stores the row of the battle and sets isOnlineFight to (type == 3).
  static void setTollgateTemplate(std::shared_ptr<QXTollgateTemplate> row);
  static std::shared_ptr<QXTollgateTemplate> getTollgateTemplate();

  // The stored row's type; without a row a LOGGER assertion fails with
  // "battle tollgate is null!".
  static int battleType();
  static bool isTrialsFight() { return battleType() == FIGHT_TYPE_TRIALS_FIGHT; }
  static bool isBossFight() { return battleType() == FIGHT_TYPE_BOSS_FIGHT; }
  static bool isSingleFight() { return battleType() == FIGHT_TYPE_SINGLE; }

  // The type column of a tollgate row (0 when it is missing or not a number).
  static int typeOf(const QXTollgateTemplate& row);
};
