/*
 * Builds a module's address from the registry's own directory row, whatever the caller passes in,
 * and gives none while the registry, its directory table or the row is absent.
 */
#include "templates/QXModulePreloadTemplate.h"

#include "core/QXSession.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXTemplateDataManager.h"

std::optional<std::string> QXModulePreloadTemplate::getSourceUrl(QXDirectoryVersionTemplate* /*ignored*/,
                                                                 const std::optional<std::string>& /*ignored*/) {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (!registry || !registry->directoryVersionLoader) return std::nullopt;
  const auto directory = registry->directoryVersionLoader->getValue(MODULES_DIRECTORY);
  if (!directory) return std::nullopt;
  const std::string& cache = QXSession::cacheVersion();
  // An empty session version is stored as none, which also clears a version left in the row by an
  // earlier call.
  directory->cacheVersion = cache.empty() ? std::nullopt : std::optional<std::string>(cache);
  return versionedUrl(*directory, url.value_or(""), "_", version.value_or(""));
}
