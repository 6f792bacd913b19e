/*
 * Builds a movie address from two template rows, the princess image found by its id as text and
 * the directory by a fixed asset id. If either row is missing there is no address.
 */
#include "features/adventure/screens/PrincessImageMovie.h"

#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "templates/QXVersionTemplate.h"
#include "templates/RegistryLookup.h"

std::optional<std::string> PrincessImageMovie::address(std::int32_t assetsId) {
  const auto row = tables::lookup(&QXTemplateDataManager::princessImageSourceLoader, std::to_string(assetsId));
  const auto directory =
      tables::lookup(&QXTemplateDataManager::directoryVersionLoader, std::string(QXGlobaldef::PRINCESSIMAGE_ASSETS_ID));
  if (!row || !directory) return std::nullopt;
  const std::string& cache = QXSession::cacheVersion();
  // An empty cache version is passed as no version at all.
  return row->getSourceUrl(directory.get(), cache.empty() ? std::nullopt : std::optional<std::string>(cache));
}
