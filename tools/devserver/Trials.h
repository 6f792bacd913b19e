#pragma once
// The dev server's endless trials, kept in the account's login fields
// ("trialsCount" runs left, "todayBuyTrialsCount", "trialsMaxBatch",
// "trialsScore", "trialsAwardIndex", "honourPoint", "gold", "silver") and in
// the state's run block. The numbers follow the sample content: a run starts
// TRIALS_PUNISH waves below the best wave (at least wave 1) on tollgate
// TRIALS_TOLLGATE; without runs left a VIP player buys one for
// 20 x (bought today + 1) gold, as many a day as the VIP level (the sample
// vip_info's trials_count); gift k (wave 10 k) is gift row 8100 + k, worth
// 10 gold and 1000 k silver.
//
//   20113  start: a run left is taken, else one bought; refused without
//          either (no chance) or without the gold
//   20114  {currentBatch}: the wave reached; answers gold, purchases, runs left
//   20115  {currentBatch, lastBatchTick}: the run's end; the wave is bounded
//          by the last one the run reported; 100 silver, 10 honour and 10
//          score a wave passed in the run; the best wave kept
//   20145  the next gift, refused while none is earned
#include <cstdint>

#include "tools/devserver/HandlerTable.h"

namespace trials {

constexpr std::int32_t TRIALS_TOLLGATE = 4001;
constexpr std::int32_t TRIALS_PUNISH = 5;
constexpr std::int32_t GIFT_BASE = 8100;

std::int32_t runPrice(std::int32_t boughtToday);

void addHandlers(HandlerTable& table);

}  // namespace trials
