/*
 * Splits the best wave into a start wave and the waves from there back up to the best.
 */
#include "features/adventure/QXTrialClassInfo.h"

#include "data/QXFormulaUtil.h"

std::int32_t QXTrialClassInfo::trialResurveCount() {
  return QXFormulaUtil::runFormulaInt("trials_lose_punish_stage");
}

std::int32_t QXTrialClassInfo::preStartBatch() const {
  const std::int32_t p = trialResurveCount();
  // With P 5, a best of 20 starts at 15 and a best of 4 at 1.
  return trialsMaxBatch <= p + 1 ? 1 : trialsMaxBatch - p;
}

std::int32_t QXTrialClassInfo::resurveBatch() const {
  const std::int32_t p = trialResurveCount();
  // With P 5, a best of 20 gives 5 and a best of 4 gives 3.
  return trialsMaxBatch >= p + 1 ? p : trialsMaxBatch - 1;
}
