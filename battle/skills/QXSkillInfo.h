#pragma once
// The value block of one cast of a warrior or princess skill: value_a to
// value_e and fix_value of the skill's row (as the row holds them, in whole
// hundredths), in which the values that the row's effect_value names are
// replaced by a balance formula of the caster:
//   - warrior rows by "warrior_skill_multiple" (WARRIOR_SKILL_MULTIPLE: the
//     tower's level, star, equipment, souls, truth tree, titles, the halo of
//     its owner, the skill-multiple effect on the tower and the debuff-multiple
//     effect on the target), times 1 + copyTowerAdd / 100 for a copy tower;
//   - princess rows by "princess_skill_multiple" (PRINCESS_SKILL_MULTIPLE).
// effect_value lists names joined by ","; each exact "value_a" .. "value_e"
// is scaled from the field's current content, in list order (a name given
// twice is scaled twice); any other text, "0" included, scales nothing. A
// princess row has no value_e: its field starts at 0 and may still be scaled.
//
// A block is made per cast and never changes afterwards. No scaling draws
// from a generator. A tower without a battle warrior record (or whose record
// has no warrior row) keeps the raw values. A formula that fails throws
// FormulaError naming it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/objects/QXRecordFormula.h"

class QXFightTerms;
class QXMonster;
class QXPrincessSkillTemplate;
class QXTower;
class QXWarriorSkillTemplate;

class QXSkillInfo {
 public:
  double value_a = 0, value_b = 0, value_c = 0, value_d = 0, value_e = 0;
  double fixValue = 0;
  std::shared_ptr<const QXFightTerms> fightData;
  double skillProbability = 0;
  std::shared_ptr<const QXWarriorSkillTemplate> warriorSkillTemplate;
  std::shared_ptr<const QXPrincessSkillTemplate> princessSkillTemplate;
  std::weak_ptr<QXTower> tower;
  std::weak_ptr<QXMonster> targetShootMonster;
  std::int32_t princessPoint = 0;
  double soulEffectPrincess = 0;

  static std::shared_ptr<QXSkillInfo> createWarriorSkillInfo(QXTower& tower, QXMonster* target,
                                                             std::shared_ptr<const QXWarriorSkillTemplate> row,
                                                             std::shared_ptr<const QXFightTerms> fightData,
                                                             double skillProbability);
  // tower: the tower whose shot rolled a passive skill, or null (active skills).
  static std::shared_ptr<QXSkillInfo> createPrincessSkillInfo(std::shared_ptr<const QXPrincessSkillTemplate> row,
                                                              std::shared_ptr<const QXFightTerms> fightData,
                                                              std::int32_t skillPoint, QXTower* tower);

  static const FormulaKeys<21> WARRIOR_SKILL_MULTIPLE;
  static const FormulaKeys<10> PRINCESS_SKILL_MULTIPLE;

 private:
  // Whatever the warrior scaling reads of the tower and its target, taken
  // once when the block is filled.
  struct WarriorCaster;

  template <class Scale>
  void effectSkillValue(std::string_view names, Scale&& scale);
  double getWarriorSkillValue(double v, const WarriorCaster& caster) const;
  double getPrincessSkillValue(double v) const;
};
