/*
 * Builds battle records from server objects and computes what a tower is worth in a fight: attack,
 * shot interval, range and energy costs. Each calculation reads its owner's fight terms, the
 * warrior's row and the sums of the base class, fills an argument array in the order of the
 * formula's keys, and truncates the result. The kept formulas take the record's revision plus a
 * key for the particular read, such as owner, star level and bonus, so different reads are told
 * apart. Limits and skill or copy adjustments come after the formula.
 */
#include "battle/objects/QXBattleWarriorInfo.h"

#include <algorithm>

#include "battle/objects/QXBattleWarriorSources.h"
#include "battle/objects/QXFightTerms.h"
#include "core/QXGlobaldef.h"
#include "enum/PrincessHaloSkillType.h"
#include "enum/TreeAdditionType.h"
#include "runtime/numbers.h"
#include "templates/QXWarriorTemplate.h"

// These 22 keys pair by position with the array filled in getTowerStarLevelAttack; swapping two
// entries on one side would still compile but feed the formula wrong values.
const FormulaKeys<22> QXBattleWarriorInfo::BATTLE_ATTACK{
    "warrior_battle_attack",
    {"warrior_lv", "warrior_attack_lv", "warrior_quality", "fruit_intensity", "equip_intensity", "object_add",
     "kiss_num", "attack_factor", "base_attack_speed", "warrior_base_skill", "range_factor", "attack_add",
     "skill_add", "soul_attack_effect", "warrior_handbook_attack", "tree_attack", "talent_effect",
     "popular_star_effect", "appellation_add_attack", "warrior_attack_value", "warrior_attack_potential",
     "equipment_attack_value"}};
const FormulaKeys<11> QXBattleWarriorInfo::BATTLE_SPEED{
    "warrior_battle_speed",
    {"warrior_speed_intensity", "fruit_speed_intensity", "equip_speed_intensity", "object_speed_add",
     "base_attack_speed", "speed_add", "princess_halo_speed_effect", "soul_speed_effect", "tree_speed",
     "talent_effect", "equipment_attack_speed"}};
const FormulaKeys<8> QXBattleWarriorInfo::BATTLE_ENERGY_COST{
    "battle_energy_cost",
    {"base_cost", "equip_energy_intensity", "fruit_intensity", "princess_energy_intensity", "soul_cost_effect",
     "same_warrior_num", "tree_energy_save", "talent_effect"}};
// Shares its keys with BATTLE_ENERGY_COST, which lets getPowerCost use one filler for both; it
// must stay defined below it.
const FormulaKeys<8> QXBattleWarriorInfo::TRIALS_ENERGY_COST{"trials_energy_cost", BATTLE_ENERGY_COST.keys};
// The order differs from the battle cost: the star level comes second here, while the count of
// same warriors comes sixth there. An array filled for one cannot serve the other.
const FormulaKeys<8> QXBattleWarriorInfo::KISS_COST{
    "kiss_cost",
    {"warrior_cost", "kiss_num", "equip_energy_intensity", "fruit_intensity", "princess_energy_intensity",
     "soul_cost_effect", "tree_energy_save", "talent_effect"}};

namespace {

// An owner without fight data reads as a participant of zeros.
const QXFightTerms NO_FIGHT_DATA;

// Returns a reference in both cases: to the entry owned by the sources, or to the file's constant
// of zeros, so callers need no null check.
const QXFightTerms& ownerTerms(const QXBattleWarriorSources& sources, std::string_view userId) {
  const QXFightTerms* found = sources.getFightData(userId);
  return found != nullptr ? *found : NO_FIGHT_DATA;
}

double number(double v) { return v; }

}  // namespace

std::shared_ptr<QXBattleWarriorInfo> QXBattleWarriorInfo::createBattleWarriorInfo(
    const runtime::amf::Value& warrior, const runtime::amf::Value& equipments) {
  auto info = std::make_shared<QXBattleWarriorInfo>();
  info->setWarriorID(warrior["warriorId"].toInt());
  info->setUserWarriorID(warrior["userWarriorId"].toInt());
  // Without a text name the optional stays empty, which is what makes screens use the row's name.
  if (warrior["warriorName"].isString()) info->setWarriorName(std::string(warrior["warriorName"].text()));
  info->setLvl(warrior["lvl"].toInt());
  info->setCurrentSkinId(warrior["current_skin"].toInt());
  info->setTalent1(warrior["talent1"].toInt());
  info->setTalent2(warrior["talent2"].toInt());
  info->setTalent3(warrior["talent3"].toInt());
  info->setTalent4(warrior["talent4"].toInt());
  info->setAttackGrowthValue(warrior["attackPotential"].toInt());
  info->setSkillGrowthValue(warrior["skillPotential"].toInt());
  info->setHpGrowthValue(warrior["hitPointPotential"].toInt());
  info->setDefenseGrowthValue(warrior["defencePotential"].toInt());
  info->setCacheAttackRate(warrior["lastAttackPot"].toInt());
  info->setCacheSkillRate(warrior["lastSkillPot"].toInt());
  info->setCacheHpRate(warrior["lastHpPot"].toInt());
  info->setCachedefenseRate(warrior["lastDefencePot"].toInt());
  if (equipments.isArray()) {
    for (const auto& object : equipments.elements()) {
      auto piece = QXEquipmentInfo::create(object);
      // Keeps the pieces worn by this warrior out of the whole list, so userWarriorID must already
      // be set. The push goes straight into the list without a touch, which is fine while nothing
      // has been computed from this new record.
      if (piece->equipWarriorId == info->userWarriorID()) info->sharedEquipList()->push_back(std::move(piece));
    }
  }
  return info;
}

std::int32_t QXBattleWarriorInfo::getTowerStarLevelAttack(std::string_view userId, std::int32_t starLevel,
                                                          std::int32_t attackBonus, double /*surfaceBonus*/) const {
  // Owner, star level and bonus form the key of the read, as the filler uses all three and the
  // record's revision covers none of them.
  const double formulaValue = attack_.get(revision(), UserReadView{userId, double(starLevel), double(attackBonus)},
                                          [&](std::array<double, 22>& v) {
    // Held in a named variable for the whole fill, because sources and f below refer to what it
    // points to.
    const auto sourcesPtr = QXBattleWarriorSources::current();
    const QXBattleWarriorSources& sources = *sourcesPtr;
    const QXFightTerms& f = ownerTerms(sources, userId);
    const auto row = getTemplate();
    const double attackValue = row ? number(row->attack_value) : 0.0;
    // The row's attack_value goes in twice, as warrior_attack_lv and as warrior_attack_value.
    // Arguments given as 0.0 hold the place of keys this calculation has no value for.
    v = {double(lvl()),
         attackValue,
         row ? double(std::int32_t(row->quality)) : 0.0,
         0.0,
         double(f.equipAttackIntensity),
         0.0,
         double(starLevel),
         row ? row->attack_factor : 0.0,
         row ? row->base_attack_speed : 0.0,
         row ? number(row->skill_probability) : 0.0,
         row ? row->range_factor : 0.0,
         double(attackBonus),
         sources.getPrincessHaloSkillAdd(userId, PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_WARRIOR_ATTACK_ADD),
         getSoulEffectValue(QXGlobaldef::WARRIOR_ATTACK_EFFECT),
         double(f.handbookAttack),
         double(f.getTruthTreeBattleAddValue(TreeAdditionType::TREE_ATTACK_STRENGTH)),
         double(getTalentAttackEffect(QXGlobaldef::WARRIOR_ATTACK_EFFECT)),
         sources.popularStarEffect() ? 1.0 : 0.0,
         double(f.appellationAttack()),
         attackValue,
         double(attackGrowthValue()),
         equipAttack()};
  });
  std::int32_t value = runtime::cutInt32(formulaValue);
  // A positive skill value replaces the formula's result entirely; at 0 or less the formula's
  // result stands. A copy is raised by a percentage instead: 251 with copyTowerAdd 50 gives 376.5,
  // cut to 376. A tower added by skill does not get the copy percentage even if it is also a copy.
  if (addBySkill()) {
    if (callTowerSkillAdd() > 0) value = runtime::cutInt32(callTowerSkillAdd());
  } else if (isCopy()) {
    value = runtime::cutInt32(value * (1 + copyTowerAdd() / 100.0));
  }
  return value < 0 ? 0 : value;
}

std::int32_t QXBattleWarriorInfo::getTowerShootSpeed(std::string_view userId, std::int32_t speedBonus,
                                                     double /*surfaceBonus*/) const {
  const double formulaValue =
      speed_.get(revision(), UserReadView{userId, double(speedBonus), 0}, [&](std::array<double, 11>& v) {
        const auto sourcesPtr = QXBattleWarriorSources::current();
        const QXBattleWarriorSources& sources = *sourcesPtr;
        const QXFightTerms& f = ownerTerms(sources, userId);
        const auto row = getTemplate();
        v = {row ? double(row->attack_speed_intensity) : 0.0,
             0.0,
             double(f.equipSpeedIntensity),
             0.0,
             row ? row->base_attack_speed : 0.0,
             double(speedBonus),
             sources.getPrincessHaloSkillAdd(userId, PrincessHaloSkillType::PRINCESS_HALO_SKILL_TYPE_WARRIOR_SPEED_ADD),
             getSoulEffectValue(QXGlobaldef::WARRIOR_SPEED_EFFECT),
             double(f.getTruthTreeBattleAddValue(TreeAdditionType::TREE_ATTACK_SPEED)),
             double(getTalentAttackEffect(QXGlobaldef::WARRIOR_SPEED_EFFECT)),
             double(equipAttackSpeed())};
      });
  const std::int32_t value = runtime::cutInt32(formulaValue);
  // The result is held at the minimum interval, so no bonus can push it to zero or below.
  return value < MIN_SHOOT_INTERVAL ? MIN_SHOOT_INTERVAL : value;
}

std::int32_t QXBattleWarriorInfo::getTowerShootRange(std::string_view userId, std::int32_t rangeBonus) const {
  const double formulaValue =
      range_.get(revision(), UserReadView{userId, double(rangeBonus), 0}, [&](std::array<double, 5>& v) {
        const auto sourcesPtr = QXBattleWarriorSources::current();
        const QXFightTerms& f = ownerTerms(*sourcesPtr, userId);
        const auto row = getTemplate();
        // The bonus goes into the formula as its last argument rather than being added to the
        // result.
        v = {row ? number(row->attack_range) : 0.0, equipAttackRange(),
             getSoulEffectValue(QXGlobaldef::WARRIOR_RANGE_EFFECT),
             double(f.getTruthTreeBattleAddValue(TreeAdditionType::TREE_ATTACK_RANGE)), double(rangeBonus)};
      });
  const std::int32_t value = runtime::cutInt32(formulaValue);
  return value > 0 ? value : 0;
}

// Gathers the terms common to the battle, trials and star-level costs. They are returned by name
// because the callers place them at different positions.
QXBattleWarriorInfo::CostTerms QXBattleWarriorInfo::costTerms(const QXFightTerms& f) const {
  const auto row = getTemplate();
  return CostTerms{row ? double(std::int32_t(row->cost)) : 0.0, double(f.equipWarriorEnergyGainIntesity),
                   getSoulEffectValue(QXGlobaldef::WARRIOR_ADD_ENERGY_EFFECT),
                   double(f.getTruthTreeBattleAddValue(TreeAdditionType::TREE_SAVE_ENERGY)),
                   double(getTalentAttackEffect(QXGlobaldef::WARRIOR_ADD_ENERGY_EFFECT))};
}

std::int32_t QXBattleWarriorInfo::getPowerCost(std::int32_t sameWarriorCount, const QXFightTerms& fightData) const {
  const bool trials = QXBattleWarriorSources::current()->isTrialsFight();
  // Trials and ordinary fights keep separate results, since the same arguments go to different
  // formulas. The read is identified by the address of the fight data and the count.
  auto& kept = trials ? trialsCost_ : battleCost_;
  return runtime::cutInt32(kept.get(revision(), CostRead{&fightData, sameWarriorCount}, [&](std::array<double, 8>& v) {
    const CostTerms t = costTerms(fightData);
    v = {t.cost, t.energyIntensity, 0.0, 0.0, t.soulCost, double(sameWarriorCount), t.treeSave, t.talent};
  }));
}

// Adds up one formula call per star step: from level 1 to target 3 it sums the steps for s = 1 and
// s = 2. A target at or below the current level costs 0, and a negative current level starts from
// 0.
std::int32_t QXBattleWarriorInfo::getUpToTargetLevelCost(std::int32_t targetStar, const QXFightTerms& fightData) const {
  std::int32_t sum = 0;
  // Star levels come from the wire: the walk ends one level past the table's
  // top (what a refused request is told it costs), not a formula call per level asked.
  const std::int32_t last = std::min(targetStar, QXGlobaldef::TOWER_MAX_STAR_LEVEL + 1);
  for (std::int32_t s = std::max(starLvl(), 0); s < last; ++s) {
    const auto fill = [&](std::array<double, 8>& v) {
      const CostTerms t = costTerms(fightData);
      v = {t.cost, double(s), t.energyIntensity, 0.0, 0.0, t.soulCost, t.treeSave, t.talent};
    };
    double result = 0;
    // Slot s - 1 keeps the step from level s, so step 1 uses slot 0. Step 0 and steps beyond the
    // array have no slot and use a formula object that lives for this one call.
    if (s >= 1 && s <= static_cast<std::int32_t>(kissCost_.size())) {
      result = kissCost_[static_cast<std::size_t>(s - 1)].get(revision(), CostRead{&fightData, s}, fill);
    } else {
      KeptFormula<8, CostRead> once{KISS_COST};
      result = once.get(revision(), CostRead{&fightData, s}, fill);
    }
    // Each step is truncated before it is added: two steps of 10.7 cost 20, not 21.
    sum = runtime::cutInt32(double(sum) + runtime::cutInt32(result));
  }
  return sum;
}
