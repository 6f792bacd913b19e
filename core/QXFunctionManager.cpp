/*
 * Keeps one shared entry list per key and copies it only when a pass is walking it. execute()
 * holds a second reference during its pass, so writable() sees a use count above 1 and puts a copy
 * in the map, while the pass goes on over the old list. With no pass under way, changes are made
 * in place.
 */
#include "core/QXFunctionManager.h"

#include <algorithm>

#include "core/QXContext.h"
#include "core/QXLogger.h"

QXFunctionManager::QXFunctionManager() : alive_(std::make_shared<char>()) {}

QXFunctionManager& QXFunctionManager::instance() { return QXContext::current().functionManager(); }

QXFunctionManager::Entries& QXFunctionManager::writable(std::shared_ptr<Entries>& list) {
  if (list.use_count() > 1) list = std::make_shared<Entries>(*list);
  return *list;
}

void QXFunctionManager::registerFunction(std::string_view key, QXFunctionId id, QXCallback fun, bool weak) {
  auto found = functionDataMap_.find(key);
  if (found != functionDataMap_.end()) {
    const Entries& entries = *found->second;
    if (std::any_of(entries.begin(), entries.end(), [&](const QXFunctionData& e) { return e.id == id; })) {
      QXLogger::warn("[QXFunctionManager.registerFunction]has register this function, key = ", key);
      return;
    }
  } else {
    found = functionDataMap_.emplace(std::string(key), std::make_shared<Entries>()).first;
  }
  writable(found->second).push_back(QXFunctionData{id, std::move(fun), weak});
}

void QXFunctionManager::execute(std::string_view key, const QXFunctionArgs& args) {
  const auto found = functionDataMap_.find(key);
  if (found == functionDataMap_.end()) return;
  // The pass keeps its own reference to the list; changes made during it go to a copy.
  const std::shared_ptr<const Entries> pass = found->second;
  for (const QXFunctionData& entry : *pass) {
    entry.fun(args);
    // Removed by id, not by position, since the callback may have changed the live list; if the
    // entry is already gone, nothing happens.
    if (entry.weak) removeFunction(key, entry.id);
  }
}

void QXFunctionManager::removeFunction(std::string_view key) {
  const auto found = functionDataMap_.find(key);
  if (found != functionDataMap_.end()) functionDataMap_.erase(found);
}

void QXFunctionManager::removeFunction(std::string_view key, QXFunctionId id) {
  const auto found = functionDataMap_.find(key);
  if (found == functionDataMap_.end()) return;
  const Entries& entries = *found->second;
  const auto at = std::find_if(entries.begin(), entries.end(), [&](const QXFunctionData& e) { return e.id == id; });
  if (at == entries.end()) return;
  // Kept as an index because writable() may switch to a copy, where an iterator into the old list
  // would be invalid.
  const auto index = at - entries.begin();
  Entries& live = writable(found->second);
  live.erase(live.begin() + index);
  // A pass still walking this key is unaffected, as it holds its own reference to the old list.
  if (live.empty()) functionDataMap_.erase(found);
}
