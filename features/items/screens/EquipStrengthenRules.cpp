#include "features/items/screens/EquipStrengthenRules.h"

namespace EquipStrengthenRules {

Verdict check(std::int32_t level, const Costs& costs, const Held& held) {
  Verdict verdict;
  if (level >= TOP_LEVEL) verdict.enabled = false;
  verdict.piecesRed = costs.pieces > held.pieces;
  verdict.silverRed = costs.silver > held.silver;
  if (verdict.piecesRed) {
    verdict.message = "pieceLack";
    verdict.enabled = false;
  }
  if (verdict.silverRed) {
    verdict.message = "silverLack";
    verdict.enabled = false;
  }
  if (verdict.piecesRed && verdict.silverRed) verdict.message = "pieceSilverLack";
  // Equal alone would let a piece past the manor level be strengthened further.
  if (level >= held.manorLvl) {
    verdict.message = "levelLimit";
    verdict.enabled = false;
  }
  return verdict;
}

}  // namespace EquipStrengthenRules
