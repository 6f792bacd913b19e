#include "battle/module/ExitBattleManager.h"

#include <memory>

#include "core/QXContext.h"

namespace {
struct ExitSlot {
  std::unique_ptr<ExitBattleManager> instance;
};
}  // namespace

ExitBattleManager* ExitBattleManager::instance() {
  ExitSlot* slot = QXContext::current().findSlot<ExitSlot>();
  return slot ? slot->instance.get() : nullptr;
}

void ExitBattleManager::init() {
  ExitSlot& slot = QXContext::current().slot<ExitSlot>();
  if (!slot.instance) slot.instance = std::make_unique<ExitBattleManager>();
}
