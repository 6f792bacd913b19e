#pragma once
// The player's endless-trials record as the server reports it. The shown
// start wave lies P waves (the formula "trials_lose_punish_stage") below the
// best wave, never below wave 1; P is read again at every use.
#include <cstdint>

struct QXTrialClassInfo {
  std::int32_t trialsMaxBatch = 0;       // best wave reached
  std::int32_t trialsScore = 0;
  std::int32_t leftTrialsCount = 0;      // runs left, as the server counts them
  std::int32_t todayBuyTrialsCount = 0;  // runs bought today
  std::int32_t startBatch = 0;           // start wave of the run in progress

  // P: the formula's waves below the best, cut to a whole number.
  static std::int32_t trialResurveCount();
  std::int32_t preStartBatch() const;
  std::int32_t resurveBatch() const;
};
