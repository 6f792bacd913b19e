#pragma once
// What a battle warrior record and the skills read of its owner's fight
// data: the participant's equipment intensities, handbook bonus, privilege
// flag, truth-tree bonuses and title bonuses. QXFightData (battle module) is one;
// whoever changes one after it is stored touches the record revision.
#include <cstdint>
#include <optional>

class QXFightTerms {
 public:
  virtual ~QXFightTerms() = default;

  std::int32_t equipAttackIntensity = 0;
  std::int32_t equipSpeedIntensity = 0;
  std::int32_t equipWarriorEnergyGainIntesity = 0;
  std::int32_t handbookAttack = 0;
  // The wire's "equipSkillIntensity" and "equipPrincessTriggerIntensity".
  std::int32_t equipWarriorSkillIntensity = 0;
  std::int32_t equipPrincessSkillIntensity = 0;
  bool isPrivilege = false;
  // The participant's manor level, when its fight data carries one ("manorLvl").
  std::optional<std::int32_t> manorLvl;

  // The participant's truth-tree bonus of a kind 1 to 10; 0 without tree data.
  virtual std::int32_t getTruthTreeBattleAddValue(std::int32_t /*kind*/) const { return 0; }
  // The attack bonus of the participant's finished titles.
  virtual std::int32_t appellationAttack() const { return 0; }
  // The warrior-skill and princess-skill bonuses of the participant's finished titles.
  virtual std::int32_t appellationSkill() const { return 0; }
  virtual std::int32_t appellationPrincess() const { return 0; }
};
