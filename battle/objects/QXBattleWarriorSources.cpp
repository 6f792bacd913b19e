/*
 * Keeps one battle source per context, never null, and touches the record revision on every
 * install so that numbers kept from the old source are not read again.
 */
#include "battle/objects/QXBattleWarriorSources.h"

#include "battle/objects/RecordRevision.h"
#include "core/QXContext.h"

namespace {
struct SourcesSlot {
  std::shared_ptr<QXBattleWarriorSources> sources = std::make_shared<QXBattleWarriorSources>();
};
}  // namespace

std::shared_ptr<QXBattleWarriorSources> QXBattleWarriorSources::current() {
  return QXContext::current().slot<SourcesSlot>().sources;
}

void QXBattleWarriorSources::install(std::shared_ptr<QXBattleWarriorSources> sources) {
  QXContext::current().slot<SourcesSlot>().sources =
      sources ? std::move(sources) : std::make_shared<QXBattleWarriorSources>();
  RecordRevision::touchCurrent();
}
