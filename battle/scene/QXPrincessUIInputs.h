#pragma once
// What a princess slot reads of the battle (QXPrincessUI::Inputs), declared
// apart so that the scene's callers need not read the slot.
#include <cstdint>

#include "templates/FormulaCall.h"

// What the slot reads of the battle beyond its clip.
struct QXPrincessUIInputs {
  FormulaCall formulas;
  bool trials = false;
  std::int32_t treePrincessCoolDown = 0;
  double soulCoolDownEffect = 0;  // summed over the local player's battle warriors
  std::int32_t manorLevel = 0;
};
