/*
 * Lists a tree level's non-zero bonuses as records of kind, value and display name, in the array's
 * order rather than by kind number.
 */
#include "templates/QXTreeRankTemplate.h"

#include "templates/QXTruthTreeTemplate.h"

std::vector<TreeNodeProperty> QXTreeRankTemplate::nodeProperties() const {
  // A rank's bonuses in this order, each under its truth-tree kind's name.
  struct Bonus {
    std::int32_t value;
    std::int32_t kind;
  };
  // Each number must match its key's position in QXTruthTreeTemplate: attack is 8, the place of
  // "attackAdd".
  const Bonus bonuses[] = {
      {attack, 8}, {speed, 7},  {skill, 2},       {princess_skill, 3}, {princess_trigger, 1},
      {crit, 10},  {range, 5},  {save_energy, 4}, {get_energy, 9},     {cool_down, 6},
  };
  std::vector<TreeNodeProperty> list;
  for (const auto& bonus : bonuses) {
    if (bonus.value != 0) list.push_back(TreeNodeProperty{bonus.kind, bonus.value, QXTruthTreeTemplate::kindName(bonus.kind)});
  }
  return list;
}
