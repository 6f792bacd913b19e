/*
 * Resolves lookups through the current registry instance, giving nullopt as soon as the registry,
 * the loader or the row is missing.
 */
#include "templates/TemplateLookup.h"

#include "core/QXSession.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXTemplateDataManager.h"

namespace tables {

QXTemplateDataManager* registry() { return QXTemplateDataManager::instance(); }

std::optional<std::string> localMessage(std::string_view key) {
  QXTemplateDataManager* tables = registry();
  if (!tables || !tables->localMessageLoader) return std::nullopt;
  const auto row = tables->localMessageLoader->getValue(key);
  // A row that exists can still give nullopt, when its own value is none.
  return row ? row->value() : std::nullopt;
}

std::optional<std::string> pictureUrl(std::string_view directoryId, std::string_view name, int kind) {
  QXTemplateDataManager* tables = registry();
  if (!tables || !tables->directoryVersionLoader) return std::nullopt;
  const auto directory = tables->directoryVersionLoader->getValue(directoryId);
  if (!directory) return std::nullopt;
  const std::string& cache = QXSession::cacheVersion();
  // An empty cache version is passed on as nullopt, so the row can tell "no version" from a
  // version text.
  return directory->pictureUrl(name, kind, cache.empty() ? std::nullopt : std::optional<std::string>(cache));
}

}  // namespace tables
