/*
 * Keeps the services in one slot of the current context, made at the first call of any method
 * here, so each context starts with its own defaults. ui() and appStatus() dereference without a
 * check because their install functions swap a null for a fresh trace object. The loop, the texts
 * and the library may stay empty, and their readers handle that on each call.
 */
#include "core/QXCoreServices.h"

#include "runtime/Log.h"

#include "core/LOGGER.h"
#include "core/QXContext.h"
#include "core/QXTraceAppStatus.h"
#include "core/QXTraceGameUi.h"

namespace {

struct ServicesSlot {
  // Not owned: whoever installs the loop keeps it alive while it is installed.
  runtime::Loop* loop = nullptr;
  std::shared_ptr<IGameUi> ui = std::make_shared<QXTraceGameUi>();
  std::shared_ptr<IAppStatus> appStatus = std::make_shared<QXTraceAppStatus>();
  QXCoreServices::Texts texts;
  QXCoreServices::Library library;
};

ServicesSlot& services() { return QXContext::current().slot<ServicesSlot>(); }

}  // namespace

runtime::Loop& QXCoreServices::loop() {
  ServicesSlot& slot = services();
  LOGGER_ASSERT(slot.loop != nullptr, "[QXCoreServices.loop]no loop installed");
  return *slot.loop;
}

runtime::Loop* QXCoreServices::findLoop() { return services().loop; }

IGameUi& QXCoreServices::ui() { return *services().ui; }
IAppStatus& QXCoreServices::appStatus() { return *services().appStatus; }

std::string QXCoreServices::localMessage(std::string_view key) {
  const ServicesSlot& slot = services();
  return slot.texts ? slot.texts(key) : std::string(key);
}

std::shared_ptr<runtime::display::Node> QXCoreServices::libraryObject(std::string_view className) {
  const ServicesSlot& slot = services();
  // A missing library and a class the library cannot make take the same path: one error line, then
  // null, which the caller must check.
  auto object = slot.library ? slot.library(className) : nullptr;
  if (!object) {
    runtime::trace(runtime::LogLevel::Error,
                   "[library]the program's library has no class " + std::string(className));
  }
  return object;
}

void QXCoreServices::installLibrary(Library library) { services().library = std::move(library); }

void QXCoreServices::installLoop(runtime::Loop* loop) { services().loop = loop; }

void QXCoreServices::installUi(std::shared_ptr<IGameUi> ui) {
  services().ui = ui ? std::move(ui) : std::make_shared<QXTraceGameUi>();
}

void QXCoreServices::installAppStatus(std::shared_ptr<IAppStatus> appStatus) {
  services().appStatus = appStatus ? std::move(appStatus) : std::make_shared<QXTraceAppStatus>();
}

void QXCoreServices::installTexts(Texts texts) { services().texts = std::move(texts); }
