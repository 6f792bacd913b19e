#pragma once
// Rates the local player's strength as one number, the combat power, from
// the first eight ready warriors of the active list (formula
// "battle_effectiveness"), and tells the player by a fading notice when an
// action changed it; sums the strengths of the enshrined loot.
//
// The manager registry installs the warrior manager and the account record
// it reads (per context). A formula that fails throws FormulaError naming it.
#include <cstdint>
#include <span>

#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXWarriorAccountTerms.h"

class QXWarriorInfoManager;
class QXUserInfo;

class QXForceValuationSystem {
 public:
  static constexpr int MAX_COUNTED_WARRIORS = 8;

  static void install(const QXWarriorInfoManager& warriors, QXUserInfo& account);

  // Sums over the loot whose pos is above -1.
  static QXLootAdd getLootAdd(std::span<const QXLootStrengths> loots);
  static std::int32_t getCurrentForceValue();
  // When the power differs from the account's fightCapability: the notice
  // "soulfighting" + signed delta, then fightCapability takes the new value.
  static void showDeltaForceValue();
  static void showCurrentForceValue();
  // fightCapability := getCurrentForceValue(), without a notice (after the login's equipment).
  static void initForceValue();
  // The notice text of a change (no sign of its own for a negative delta).
  static std::string deltaText(std::int32_t delta);

  static const FormulaKeys<24> BATTLE_EFFECTIVENESS;
};
