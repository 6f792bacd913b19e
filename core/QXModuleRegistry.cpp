/*
 * Finds module factories by name in a map held by the current context; create() runs the factory
 * it finds.
 */
#include "core/QXModuleRegistry.h"

#include <map>

#include "core/QXContext.h"
#include "core/QXModule.h"

namespace {
struct ModuleSlot {
  std::map<std::string, QXModuleRegistry::Factory, std::less<>> factories;
};
ModuleSlot& modules() { return QXContext::current().slot<ModuleSlot>(); }
}  // namespace

void QXModuleRegistry::registerModule(std::string_view name, Factory factory) {
  modules().factories.insert_or_assign(std::string(name), std::move(factory));
}

bool QXModuleRegistry::hasModule(std::string_view name) { return modules().factories.contains(name); }

std::shared_ptr<QXModule> QXModuleRegistry::create(std::string_view name) {
  const auto& factories = modules().factories;
  const auto found = factories.find(name);
  // Calling an empty std::function throws, so a name registered with one yields null here,
  // although hasModule() reports it.
  if (found == factories.end() || !found->second) return nullptr;
  return found->second();
}
