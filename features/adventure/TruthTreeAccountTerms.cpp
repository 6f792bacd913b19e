/*
 * Kinds 1 to 10 index the manager's sums directly; other kinds give 0.
 */
#include "features/adventure/TruthTreeAccountTerms.h"

#include "features/adventure/QXClassInfoManager.h"

double TruthTreeAccountTerms::truthTreeProperty(std::int32_t kind) const {
  if (kind < 1 || kind > 10) return 0;
  return knight_.getTruthTreeProperties()[static_cast<std::size_t>(kind)];
}
