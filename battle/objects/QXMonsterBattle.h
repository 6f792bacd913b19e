#pragma once
// What a monster needs of its battle (QXMonster::Battle), one per battle, set
// by the scene: declared apart so that the scene's callers need not read the
// monster.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QXAttacker;
class QXMonster;
class QXMonsterResistanceTemplate;
class QXMonsterTemplate;
class QXTower;

struct QXMonsterBattle {
  std::function<std::int32_t()> currentTick;
  // "monster_speed" (basic_speed, monster_speed_add, princess_halo_speed_down).
  std::function<double(double basicSpeed, std::int32_t speedAdd)> speedFormula;
  // "monster_armor" (basic_armor, monster_armor_add).
  std::function<double(std::int32_t basicArmor, std::int32_t armorAdd)> armorFormula;
  // "monster_damage_percent" with the monster's armour, the ignore and its damage effect.
  std::function<double(std::int32_t armor, std::int32_t armorIgnore, std::int32_t damageEffect)> damageFactor;
  bool isBossFight = false;
  std::int32_t inspireCount = 0;
  bool showMonsterHurt = false;  // read once when the battle starts
  bool showMonsterHP = false;    // the bar's debug text, read once likewise
  bool hasScene = true;
  // The tower behind an attacker (the attacker itself when a tower); null for others.
  // Also asked of a buff's attacker at death (the killing tower's own debuffs settle).
  std::function<QXTower*(QXAttacker*)> towerBehind;
  // Row of "monster_resistance.txt" keyed (first column) by the buff type.
  std::function<std::shared_ptr<const QXMonsterResistanceTemplate>(std::int32_t)> resistanceRow;
  std::function<void(const std::string& userID, std::int32_t lost)> addUserDamageStatistics;
  // Reports the kill; answers the energy actually credited.
  std::function<std::int32_t(const std::string& userID, QXMonster&, QXTower*)> onMonsterDead;
  std::function<void(const QXMonsterTemplate&)> onMonsterLose;
  std::function<void(QXMonster&)> removeMonster;
  // Files the monster again into the scene's depth order (may be empty).
  std::function<void(QXMonster&)> refileMonster;
  // Display only: a hit text rising from the head point.
  std::function<void(QXMonster&, const std::string& html, double raise)> showText;
  std::function<void()> addComboCount;
};
