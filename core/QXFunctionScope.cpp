/*
 * Pairs each bus registration with a stored key and id, so close() can take them all back.
 */
#include "core/QXFunctionScope.h"

QXFunctionScope::QXFunctionScope() : QXFunctionScope(QXFunctionManager::instance()) {}

QXFunctionScope::QXFunctionScope(QXFunctionManager& bus) : bus_(&bus), busAlive_(bus.lifetime()) {}

void QXFunctionScope::registerFunction(std::string_view key, QXFunctionId id, QXCallback fun, bool weak) {
  bus_->registerFunction(key, id, std::move(fun), weak);
  held_.emplace_back(std::string(key), id);
}

void QXFunctionScope::close() {
  std::vector<std::pair<std::string, QXFunctionId>> held = std::move(held_);
  held_.clear();
  // bus_ is a plain pointer, valid only while the lifetime token has not expired.
  if (busAlive_.expired()) return;
  for (const auto& [key, id] : held) bus_->removeFunction(key, id);
}
