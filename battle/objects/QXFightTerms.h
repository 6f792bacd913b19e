#pragma once
// What a battle warrior record reads of its owner's fight data: the
// participant's equipment intensities, handbook bonus, privilege flag,
// truth-tree bonuses and title attack. QXFightData (battle module) is one;
// whoever changes one after it is stored touches the record revision.
#include <cstdint>

class QXFightTerms {
 public:
  virtual ~QXFightTerms() = default;

  std::int32_t equipAttackIntensity = 0;
  std::int32_t equipSpeedIntensity = 0;
  std::int32_t equipWarriorEnergyGainIntesity = 0;
  std::int32_t handbookAttack = 0;
  bool isPrivilege = false;

  // The participant's truth-tree bonus of a kind 1 to 10; 0 without tree data.
  virtual std::int32_t getTruthTreeBattleAddValue(std::int32_t /*kind*/) const { return 0; }
  // The attack bonus of the participant's finished titles.
  virtual std::int32_t appellationAttack() const { return 0; }
};
