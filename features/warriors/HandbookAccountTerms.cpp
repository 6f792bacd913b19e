/*
 * Takes the bonus from the handbook manager on each call, not from the wrapped terms.
 */
#include "features/warriors/HandbookAccountTerms.h"

#include "features/warriors/QXHandbookManager.h"

std::int32_t HandbookAccountTerms::handbookAttack(std::int32_t warriorId) const {
  return handbooks_.getWarriorAttack(warriorId);
}
