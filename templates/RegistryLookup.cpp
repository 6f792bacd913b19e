/*
 * Combines registry lookups with the methods of the rows they find; a missing row ends either
 * function with nullopt.
 */
#include "templates/RegistryLookup.h"

#include "core/QXSession.h"

namespace tables {

std::optional<std::string> localMessage(std::string_view key) {
  const auto row = lookup(&QXTemplateDataManager::localMessageLoader, key);
  if (!row) return std::nullopt;
  return row->value();
}

std::optional<std::string> pictureUrl(std::string_view directoryId, std::string_view name, int kind) {
  const auto directory = lookup(&QXTemplateDataManager::directoryVersionLoader, directoryId);
  if (!directory) return std::nullopt;
  // The directory row is shared, so this call also overwrites its cacheVersion with the session's.
  return directory->pictureUrl(name, kind, QXSession::cacheVersion());
}

}  // namespace tables
