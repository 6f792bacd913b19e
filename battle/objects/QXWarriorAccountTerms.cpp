/*
 * Keeps one set of account terms per game context, which warrior records read by reference.
 */
#include "battle/objects/QXWarriorAccountTerms.h"

#include "battle/objects/RecordRevision.h"
#include "core/QXContext.h"

namespace {
struct TermsSlot {
  std::shared_ptr<QXWarriorAccountTerms> terms = std::make_shared<QXWarriorAccountTerms>();
};
}  // namespace

const QXWarriorAccountTerms& QXWarriorAccountTerms::current() { return *QXContext::current().slot<TermsSlot>().terms; }

void QXWarriorAccountTerms::install(std::shared_ptr<QXWarriorAccountTerms> terms) {
  // Null puts back fresh all-zero terms, so current() can dereference without a check.
  QXContext::current().slot<TermsSlot>().terms = terms ? std::move(terms) : std::make_shared<QXWarriorAccountTerms>();
  RecordRevision::touchCurrent();
}
