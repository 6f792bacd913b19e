#include "core/QXContext.h"


#include "core/QXFunctionManager.h"
#include "core/QXLoggedPlayerNotice.h"
#include "core/QXLogger.h"
#include "core/QXSession.h"
#include "core/QXTickClocks.h"

namespace {
// The one process-wide pointer: which context the static API reaches.
QXContext* currentContext = nullptr;
}  // namespace

// Members are destroyed bottom-up: the clocks (and their tasks) before the bus,
// the session (whose objects may still use both) first.
struct QXContext::Core {
  QXLoggerSwitches loggerSwitches;
  std::shared_ptr<IPlayerNotice> playerNotice = std::make_shared<QXLoggedPlayerNotice>();
  QXFunctionManager functionManager;
  QXTickClocks tickClocks;
  QXSessionData session;
};

QXContext::QXContext() : core_(std::make_unique<Core>()) {}

QXContext::~QXContext() {
  // What goes now may still reach the static API (a registry removing its bus
  // entries, a scene leaving its clock): it must find this context.
  const Scope self(*this);
  // Later layers' registries go first, newest first, while the core is whole.
  while (!slots_.empty()) slots_.pop_back();
  core_->session = QXSessionData{};
  core_->tickClocks.defaultInstance.reset();
  core_->tickClocks.toolInstance.reset();
  core_.reset();
}

QXContext& QXContext::current() {
  if (currentContext == nullptr) throw std::logic_error("no QXContext is current");
  return *currentContext;
}

bool QXContext::hasCurrent() { return currentContext != nullptr; }

QXContext::Scope::Scope(QXContext& context) : previous_(currentContext) { currentContext = &context; }

QXContext::Scope::~Scope() { currentContext = previous_; }

QXFunctionManager& QXContext::functionManager() { return core_->functionManager; }
QXLoggerSwitches& QXContext::loggerSwitches() { return core_->loggerSwitches; }
QXTickClocks& QXContext::tickClocks() { return core_->tickClocks; }
QXSessionData& QXContext::session() { return core_->session; }
IPlayerNotice& QXContext::playerNotice() { return *core_->playerNotice; }

void QXContext::setPlayerNotice(std::shared_ptr<IPlayerNotice> notice) {
  core_->playerNotice = notice ? std::move(notice) : std::make_shared<QXLoggedPlayerNotice>();
}
