/*
 * Builds a theme movie's address from the theme directory's row, storing the session's cache
 * version in that row first.
 */
#include "templates/QXMapThemeSourceTemplate.h"

#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "templates/RegistryLookup.h"

std::optional<std::string> QXMapThemeSourceTemplate::getMapThemeUrl() const {
  const auto directory =
      tables::lookup(&QXTemplateDataManager::directoryVersionLoader, QXGlobaldef::MAPTHEME_ASSETS_ID);
  if (!directory) return std::nullopt;
  directory->cacheVersion = QXSession::cacheVersion();
  // A theme without theme_url or version still gets an address, with empty text in that place.
  return versionedUrl(*directory, theme_url.value_or(""), "_", version.value_or(""));
}
