#include "templates/QXTreeRankTemplate.h"

#include "templates/RegistryLookup.h"

std::vector<TreeNodeProperty> QXTreeRankTemplate::nodeProperties() const {
  struct Bonus {
    std::int32_t value;
    std::int32_t type;
    const char* nameKey;
  };
  const Bonus bonuses[] = {
      {attack, 8, "attackAdd"},
      {speed, 7, "attackSpeed"},
      {skill, 2, "skillEffect"},
      {princess_skill, 3, "princessSkill"},
      {princess_trigger, 1, "princessTouch"},
      {crit, 10, "critRate"},
      {range, 5, "attackRange"},
      {save_energy, 4, "summonEnergySaving"},
      {get_energy, 9, "addEnerge"},
      {cool_down, 6, "princessBigSkill"},
  };
  std::vector<TreeNodeProperty> list;
  for (const auto& bonus : bonuses) {
    if (bonus.value != 0)
      list.push_back(TreeNodeProperty{bonus.type, bonus.value, tables::localMessage(bonus.nameKey)});
  }
  return list;
}
