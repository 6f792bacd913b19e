/*
 * Builds the address of a map's files from the map directory's row, which it also changes on the
 * way.
 */
#include "templates/QXMapSourceTemplate.h"

#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "templates/RegistryLookup.h"

std::optional<std::string> QXMapSourceTemplate::mapUrl(const std::optional<std::string>& file) const {
  const auto directory = tables::lookup(&QXTemplateDataManager::directoryVersionLoader, QXGlobaldef::MAP_ASSETS_ID);
  if (!directory) return std::nullopt;
  // Written into the directory row itself before versionedUrl receives that row, and it stays
  // there afterwards.
  directory->cacheVersion = QXSession::cacheVersion();
  // A missing file name or version counts as empty text, so only a missing directory gives none.
  return versionedUrl(*directory, file.value_or(""), "_", version.value_or(""));
}
