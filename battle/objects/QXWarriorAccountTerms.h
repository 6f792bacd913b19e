#pragma once
// What the warrior records read of the local player's account: the
// truth-tree properties, the handbook attack bonus of a warrior kind, the
// skill bonus of the chosen title and the sums of the enshrined loot. They
// are always the local player's, also for records of other players'
// warriors. The features that own these values install an implementation per
// context and touch the record revision when a value changes; until then
// every term is 0.
#include <array>
#include <cstdint>
#include <memory>

// Sums over the enshrined loot (QXForceValuationSystem::getLootAdd).
struct QXLootAdd {
  double equipStrength = 0;
  double equipSpeedStrength = 0;
  double equipSkillStrength = 0;
  double equipPrincessTriggerStrength = 0;
  double equipEnergyGainStrength = 0;
};

// One loot's strengths as the loot record computes them, and its altar slot.
struct QXLootStrengths {
  std::int32_t pos = -1;  // -1: not enshrined
  std::int32_t attackStrength = 0;
  std::int32_t speedStrength = 0;
  std::int32_t skillStrength = 0;
  std::int32_t princessSkillRate = 0;
  std::int32_t energyGain = 0;
};

class QXWarriorAccountTerms {
 public:
  virtual ~QXWarriorAccountTerms() = default;
  // getTruthTreeProperties of the class manager: bonus kind 1 to 10 to its sum.
  virtual double truthTreeProperty(std::int32_t /*kind*/) const { return 0; }
  virtual std::int32_t handbookAttack(std::int32_t /*warriorId*/) const { return 0; }
  // appellation_skill of the achievement row of the player's title.
  virtual std::int32_t appellationSkill() const { return 0; }
  virtual QXLootAdd lootAdd() const { return {}; }

  // The terms of the current context (all 0 until a feature installs its own).
  static const QXWarriorAccountTerms& current();
  static void install(std::shared_ptr<QXWarriorAccountTerms> terms);
};
