#pragma once
// The energy purchase answer, carried into the account and then dropped.
#include <cstdint>

struct QXBuyEnergyInfo {
  std::int32_t energy = 0;
  std::int32_t buyEnergyPrice = 0;
  std::int32_t gold = 0;
  std::int32_t energyRecoveryTime = 0;
};
