/*
 * Builds the value block of a cast from the row's raw numbers and a balance formula. Both
 * factories store their inputs, copy the row's values and then pass effect_value to
 * effectSkillValue with a lambda that calls the matching scaler. The scalers read the block's own
 * fields, such as fightData and fixValue, so these have to be filled before scaling starts.
 * Formula arguments are paired with their keys purely by position.
 */
#include "battle/skills/QXSkillInfo.h"

#include <array>
#include <utility>

#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXFightTerms.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/skills/QXPrincessHaloSkill.h"
#include "core/IUserInfoSource.h"
#include "core/LOGGER.h"
#include "core/QXGlobaldef.h"
#include "enum/PrincessHaloSkillType.h"
#include "enum/TreeAdditionType.h"
#include "templates/QXPrincessSkillTemplate.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorTemplate.h"

// The order is a contract with the value list in getWarriorSkillValue: a key inserted or moved
// here needs the same change there. Some names differ from their source, for instance kiss_num
// receives the star level and warrior_skill_value receives growthSkill.
const FormulaKeys<21> QXSkillInfo::WARRIOR_SKILL_MULTIPLE{
    "warrior_skill_multiple",
    {"warrior_skill_base_multiple", "warrior_skill_base_trigger", "equip_skill_intensity", "princess_skill_intensity",
     "fruit_intensity", "fix_value", "base_attack_speed", "kiss_num", "skill_factor", "range_factor", "warrior_lv",
     "warrior_quality", "soul_warrior_skill_effect", "tree_skill", "tower_effect", "tower_buff_effect",
     "tower_debuff_effect", "appellation_skill", "warrior_skill_value", "warrior_skill_potential",
     "equipment_skill_value"}};

// Paired by position with the list in getPrincessSkillValue, where user_lvl receives the manor
// level, and princess_princess_intensity and fruit_intensity are passed as 0.
const FormulaKeys<10> QXSkillInfo::PRINCESS_SKILL_MULTIPLE{
    "princess_skill_multiple",
    {"princess_skill_base_multiple", "equip_princess_intensity", "soul_princess_skill_effect",
     "princess_princess_intensity", "fruit_intensity", "fix_value", "skill_point", "appellation_princess",
     "tree_princess_skill", "user_lvl"}};

namespace {

// Expanding the index pack puts keys[0] with values[0], keys[1] with values[1] and so on in a
// single initializer. N ties both arrays to one size, so too many values fail to compile, but too
// few are silently filled up with 0.
template <std::size_t N, std::size_t... I>
double runWith(const FormulaKeys<N>& formula, const std::array<double, N>& values, std::index_sequence<I...>) {
  const std::array<formula::Arg, N> args{formula::Arg{formula.keys[I], values[I]}...};
  return QXRecordFormula::run(formula.name, args);
}

template <std::size_t N>
double runFormula(const FormulaKeys<N>& formula, const std::array<double, N>& values) {
  return runWith(formula, values, std::make_index_sequence<N>{});
}

// The manor level a princess formula reads for a participant: the one its
// fight data carries, else the local player's.
double manorLevelOf(const QXFightTerms* fightData) {
  // The test is for presence, so a carried level of 0 is used and does not fall through to the
  // local player.
  if (fightData && fightData->manorLvl) return *fightData->manorLvl;
  const IUserInfoSource* user = IUserInfoSource::current();
  return user ? user->manorLvl() : 0;
}

}  // namespace

// Both record and warrior must be set before getWarriorSkillValue runs, as it dereferences them
// unchecked; the factory returns early otherwise.
struct QXSkillInfo::WarriorCaster {
  std::string userID;
  std::int32_t starLevel = 1;
  std::shared_ptr<QXBattleWarriorInfo> record;
  std::shared_ptr<QXWarriorTemplate> warrior;
  std::int32_t towerEffect = 0;
  std::int32_t targetDebuffEffect = 0;
};

// Walks the list one name at a time and overwrites each matching field with its scaled value. For
// "value_a,value_c" the first comma is at 7, so value_a is scaled, 8 characters are dropped, and
// value_c is scaled as the last name. Matching is exact: a space after a comma makes the name
// unknown, and an unknown or empty name is skipped without ending the walk.
template <class Scale>
void QXSkillInfo::effectSkillValue(std::string_view names, Scale&& scale) {
  while (true) {
    const std::size_t comma = names.find(',');
    const std::string_view name = names.substr(0, comma);
    double* field = name == "value_a"   ? &value_a
                    : name == "value_b" ? &value_b
                    : name == "value_c" ? &value_c
                    : name == "value_d" ? &value_d
                    : name == "value_e" ? &value_e
                                        : nullptr;
    if (field) *field = scale(*field);
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
}

std::shared_ptr<QXSkillInfo> QXSkillInfo::createWarriorSkillInfo(QXTower& tower, QXMonster* target,
                                                                 std::shared_ptr<const QXWarriorSkillTemplate> row,
                                                                 std::shared_ptr<const QXFightTerms> fightData,
                                                                 double skillProbability) {
  auto info = std::make_shared<QXSkillInfo>();
  info->fightData = std::move(fightData);
  info->skillProbability = skillProbability;
  info->warriorSkillTemplate = std::move(row);
  // Locking gives null for a tower that no shared pointer owns, which leaves the block's link
  // empty; the scaling below reads the tower through the reference and does not depend on it.
  info->tower = std::static_pointer_cast<QXTower>(tower.weak_from_this().lock());
  if (target) info->targetShootMonster = std::static_pointer_cast<QXMonster>(target->weak_from_this().lock());
  const auto& skill = info->warriorSkillTemplate;
  if (!skill) {
    LOGGER_WARN("[QXSkillInfo.createWarriorSkillInfo]no skill row");
    return info;
  }
  info->value_a = skill->value_a;
  info->value_b = skill->value_b;
  info->value_c = skill->value_c;
  info->value_d = skill->value_d;
  info->value_e = skill->value_e;
  info->fixValue = skill->fix_value;
  // Without an effect_value the block is complete with raw values, and the tower is not queried
  // for its formula inputs.
  if (!skill->effect_value) return info;

  WarriorCaster caster{tower.getUserID(), tower.getCurrentStarLevel(), tower.getBattleWarriorInfo(), nullptr,
                       tower.getSkillMultipleEffect(), target ? target->getDeBuffMultipleEffect() : 0};
  if (caster.record) caster.warrior = caster.record->getTemplate();
  if (!caster.warrior) {
    LOGGER_WARN("[QXSkillInfo.createWarriorSkillInfo]no warrior record or row, raw values kept");
    return info;
  }
  // The lambda may hold caster by reference because effectSkillValue calls it before returning and
  // does not keep it.
  info->effectSkillValue(*skill->effect_value, [&](double v) { return info->getWarriorSkillValue(v, caster); });
  return info;
}

std::shared_ptr<QXSkillInfo> QXSkillInfo::createPrincessSkillInfo(std::shared_ptr<const QXPrincessSkillTemplate> row,
                                                                  std::shared_ptr<const QXFightTerms> fightData,
                                                                  std::int32_t skillPoint, QXTower* tower) {
  auto info = std::make_shared<QXSkillInfo>();
  info->fightData = std::move(fightData);
  info->princessSkillTemplate = std::move(row);
  info->princessPoint = skillPoint;
  // Has to precede the scaling, which reads soulEffectPrincess; it stays 0 without a tower or a
  // warrior record.
  if (tower && tower->getBattleWarriorInfo())
    info->soulEffectPrincess = tower->getBattleWarriorInfo()->getSoulEffectValue(QXGlobaldef::PRINCESS_SKILL_EFFECT);
  const auto& skill = info->princessSkillTemplate;
  if (!skill) {
    LOGGER_WARN("[QXSkillInfo.createPrincessSkillInfo]no skill row");
    return info;
  }
  info->value_a = skill->value_a;
  info->value_b = skill->value_b;
  info->value_c = skill->value_c;
  info->value_d = skill->value_d;
  info->fixValue = skill->fix_value;
  if (skill->effect_value)
    info->effectSkillValue(*skill->effect_value, [&](double v) { return info->getPrincessSkillValue(v); });
  return info;
}

// Runs the warrior formula for one value, with terms from the caster, this block and the fight
// data; without fight data its terms count as 0.
double QXSkillInfo::getWarriorSkillValue(double v, const WarriorCaster& caster) const {
  const QXBattleWarriorInfo& record = *caster.record;
  const QXWarriorTemplate& warrior = *caster.warrior;
  const QXFightTerms* f = fightData.get();
  // The braces reject narrowing from integer variables, hence the double casts; constants of 0
  // fill keys that have no source here.
  const double result = runFormula(
      WARRIOR_SKILL_MULTIPLE,
      {v, skillProbability, f ? double(f->equipWarriorSkillIntensity) : 0,
       QXPrincessHaloSkill::getPrincessHaloSkillAdd(caster.userID,
                                                    PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_WARRIOR_SKILL_ADD),
       0, fixValue, warrior.base_attack_speed, double(caster.starLevel), warrior.skill_factor, warrior.range_factor,
       double(record.lvl()), double(warrior.quality), record.getSoulEffectValue(QXGlobaldef::WARRIOR_SKILL_EFFECT),
       f ? double(f->getTruthTreeBattleAddValue(TreeAdditionType::TREE_WARRRIOR_SKILL_STRENGTH)) : 0,
       double(caster.towerEffect), 0, double(caster.targetDebuffEffect), f ? double(f->appellationSkill()) : 0,
       double(record.growthSkill()), double(record.skillGrowthValue()), record.equipSkill()});
  // A copy tower's bonus is a percentage applied after the formula: a result of 200 with
  // copyTowerAdd 25 gives 200 * 1.25 = 250.
  return record.isCopy() ? result * (1 + record.copyTowerAdd() / 100.0) : result;
}

// Unlike the warrior path this needs no caster: all inputs but the manor level's fallback come
// from the block, and no copy factor follows.
double QXSkillInfo::getPrincessSkillValue(double v) const {
  const QXFightTerms* f = fightData.get();
  return runFormula(PRINCESS_SKILL_MULTIPLE,
                    {v, f ? double(f->equipPrincessSkillIntensity) : 0, soulEffectPrincess, 0, 0, fixValue,
                     double(princessPoint), f ? double(f->appellationPrincess()) : 0,
                     f ? double(f->getTruthTreeBattleAddValue(TreeAdditionType::TREE_PRINCESS_SKILL_STRENGTH)) : 0,
                     manorLevelOf(f)});
}
