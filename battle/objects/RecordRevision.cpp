/*
 * Holds one revision counter per game context, shared so a record can keep its pointer.
 */
#include "battle/objects/RecordRevision.h"

#include "core/QXContext.h"

namespace {
struct RevisionSlot {
  std::shared_ptr<RecordRevision> revision = std::make_shared<RecordRevision>();
};
}  // namespace

std::shared_ptr<RecordRevision> RecordRevision::current() {
  return QXContext::current().slot<RevisionSlot>().revision;
}
