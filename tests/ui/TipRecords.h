/*
 * Supplies plain structs with the member names that the tooltip builders call, without a common
 * base class; a test fills in the fields that matter to it and looks for the numbers in the tip.
 */
#pragma once
// Records of higher layers as the tooltip builders read them: an equipment
// piece and a warrior with fixed numbers.
#include <cstdint>
#include <memory>
#include <vector>

#include "templates/QXEquipInfoTemp.h"
#include "templates/QXItemSoulInfoTemplate.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/QXWarriorTemplate.h"

namespace uitest {

// The numbers start at 0 and baseData starts null, so a test has to create baseData before it can
// set a name or a required level.
struct Piece {
  std::shared_ptr<QXEquipInfoTemp> baseData;
  std::int32_t lvl = 0;
  double attack = 0, defense = 0;
  std::int32_t speed = 0;
  double range = 0;
  std::int32_t hp = 0;
  double skill = 0;
  std::vector<std::shared_ptr<QXItemSoulInfoTemplate>> soulList;
  std::int32_t totalCost = 0;
};

// row and skill exist from construction, but a copied Warrior shares both with its source. The
// growth values 11 to 14 all differ, so a swapped pair shows up in txt_gv_1 to txt_gv_4.
struct Warrior {
  std::shared_ptr<QXWarriorTemplate> row = std::make_shared<QXWarriorTemplate>();
  std::shared_ptr<QXWarriorSkillTemplate> skill = std::make_shared<QXWarriorSkillTemplate>();
  std::vector<std::shared_ptr<Piece>> pieces;
  std::shared_ptr<QXWarriorTemplate> getTemplate() const { return row; }
  std::shared_ptr<QXWarriorSkillTemplate> skillTemplate() const { return skill; }
  std::int32_t getAssetsID() const { return 10001; }
  std::int32_t attackGrowthValue() const { return 11; }
  std::int32_t skillGrowthValue() const { return 12; }
  std::int32_t hpGrowthValue() const { return 13; }
  std::int32_t defenseGrowthValue() const { return 14; }
  std::int32_t appAttack() const { return 321; }
  std::int32_t appSkill() const { return 45; }
  // The fraction matters: the text expected for 1.9 is 1, cut and not rounded.
  double appAttackSpeed() const { return 1.9; }
  std::int32_t appHp() const { return 800; }
  std::int32_t appDefense() const { return 60; }
  std::int32_t appAttackRange() const { return 150; }
  const std::vector<std::shared_ptr<Piece>>& equipList() const { return pieces; }
};

}  // namespace uitest
