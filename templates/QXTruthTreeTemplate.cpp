/*
 * Names the bonus kinds by looking up message keys stored by position. QXTreeRankTemplate takes
 * its names from kindName() too, so moving a key changes the names in both classes.
 */
#include "templates/QXTruthTreeTemplate.h"

#include <array>

#include "templates/RegistryLookup.h"

namespace {

// Message key of bonus kind i + 1.
constexpr std::array<const char*, 10> kKindNameKeys = {
    "princessTouch",    "skillEffect", "princessSkill", "summonEnergySaving", "attackRange",
    "princessBigSkill", "attackSpeed", "attackAdd",     "addEnerge",          "critRate"};

}  // namespace

std::vector<TreeNodeProperty> QXTruthTreeTemplate::nodeProperties() {
  std::vector<TreeNodeProperty> list;
  for (std::size_t i = 0; i < kKindNameKeys.size(); ++i) {
    list.push_back(TreeNodeProperty{static_cast<std::int32_t>(i + 1), 0, tables::localMessage(kKindNameKeys[i])});
  }
  return list;
}

std::optional<std::string> QXTruthTreeTemplate::kindName(std::int32_t kind) {
  // Guards the index below: kind 0, a leaf's default type, gives none, while kind 8 reads entry 7,
  // "attackAdd".
  if (kind < 1 || kind > static_cast<std::int32_t>(kKindNameKeys.size())) return std::nullopt;
  return tables::localMessage(kKindNameKeys[static_cast<std::size_t>(kind - 1)]);
}

// Carries the leaf's own value, unlike the static list with its zeros.
TreeNodeProperty QXTruthTreeTemplate::nodeProperty() const { return TreeNodeProperty{type, value, addName()}; }
