/*
 * Turns a preload task into one address or a list of addresses. Both getters go through resolve(),
 * which picks the table by type, finds the row by its id text and keeps the outcome for later
 * calls. Most kinds share rowUrl; directories, maps and themes build their addresses through their
 * own row methods.
 */
#include "templates/QXPreloaderTemplate.h"

#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "templates/QXAssetPreloadTemplate.h"
#include "templates/QXDirectoryVersionTemplate.h"
#include "templates/QXMapSourceTemplate.h"
#include "templates/QXMapThemeSourceTemplate.h"
#include "templates/RegistryLookup.h"

namespace {

// The first row, in file order, whose id text is `id`.
template <class Row>
std::shared_ptr<Row> firstWithId(QXTemplateDataManager::Loader<Row> QXTemplateDataManager::*table,
                                 const std::string& id) {
  // Compares the id field row by row instead of using the table's key, so among duplicate ids the
  // first one wins.
  for (const auto& row : tables::allRows(table)) {
    if (row && row->id == id) return row;
  }
  return nullptr;
}

// The row form of `table`'s row in the directory `directoryId`.
template <class Row>
std::optional<std::string> rowUrl(QXTemplateDataManager::Loader<Row> QXTemplateDataManager::*table,
                                  const std::string& id, std::string_view directoryId) {
  const auto row = firstWithId(table, id);
  if (!row) return std::nullopt;
  const auto directory = tables::lookup(&QXTemplateDataManager::directoryVersionLoader, directoryId);
  // The directory may be null here and is passed on as such; only a missing asset row ends the
  // work early. The local shared pointer keeps the directory alive during the call.
  return row->getSourceUrl(directory.get(), QXSession::cacheVersion());
}

}  // namespace

std::optional<std::string> QXPreloaderTemplate::getAssetUrl() {
  resolve();
  return url_;
}

// The reference points into this task, so it must not outlive it.
const std::optional<std::vector<std::string>>& QXPreloaderTemplate::getChildAssetList() {
  resolve();
  return children_;
}

void QXPreloaderTemplate::resolve() {
  if (resolved_) return;
  // Set before the work starts, so a failure is kept as well: a task resolved before its table is
  // loaded stays without an address.
  resolved_ = true;
  if (!asset_id || asset_id->empty() || type == -1) return;
  const std::string& rowId = *asset_id;
  using D = QXTemplateDataManager;
  switch (type) {
    case ASSET_PRELOADER_INFO_TXT:
      url_ = rowUrl(&D::preloadLoader, rowId, QXGlobaldef::MOVIE_ASSETS_ID);
      break;
    case DIRECTORYVERSION_TXT:
      if (const auto directory = firstWithId(&D::directoryVersionLoader, rowId)) {
        // Unlike the map rows, an empty session version leaves the row's cacheVersion as it was.
        // The assignment has to precede getDirectoryVersion() for the address to be able to use
        // it.
        if (!QXSession::cacheVersion().empty()) directory->cacheVersion = QXSession::cacheVersion();
        url_ = directory->getDirectoryVersion();
      }
      break;
    case MAP_RES_INFO_TXT:
      if (const auto map = firstWithId(&D::mapSourceLoader, rowId)) {
        // The strategies exclude each other, so at most one test holds; with an unknown strategy
        // both address and list stay none.
        if (strategy == TXT_URL) url_ = map->getTxtUrl();
        if (strategy == PNG_URL) url_ = map->getPngUrl();
        if (strategy == JPG_URL) url_ = map->getJpgUrl();
        if (strategy == ALL_URL) {
          std::vector<std::string> list;
          // The order is grid file, jpg, png, and addresses that are none are left out. If all
          // three are none, children_ is an empty list, which differs from the none of other
          // tasks.
          for (const auto& child : {map->getTxtUrl(), map->getJpgUrl(), map->getPngUrl()})
            if (child) list.push_back(*child);
          children_ = std::move(list);
        }
      }
      break;
    case MAP_THEME_RES_INFO_TXT:
      // A theme has a single file, so strategy plays no part.
      if (const auto theme = firstWithId(&D::mapThemeSourceLoader, rowId)) url_ = theme->getMapThemeUrl();
      break;
    case MONSTERS_RES_INFO_TXT:
      url_ = rowUrl(&D::monstersSourceLoader, rowId, QXGlobaldef::MONSTERS_ASSETS_ID);
      break;
    case PRINCESS_IMAGE_RES_INFO_TXT:
      url_ = rowUrl(&D::princessImageSourceLoader, rowId, QXGlobaldef::PRINCESSIMAGE_ASSETS_ID);
      break;
    case PRINCESS_SKILLS_RES_INFO_TXT:
      url_ = rowUrl(&D::skillSourceLoader, rowId, QXGlobaldef::PRINCESSSKILL_ASSETS_ID);
      break;
    case SOUL_ENTITY_RES_INFO_TXT:
      url_ = rowUrl(&D::soulEntityResTemplateLoader, rowId, QXGlobaldef::SOULENTITYS_ASSETS_ID);
      break;
    case SOUNDS_RES_INFO_TXT:
      url_ = rowUrl(&D::soundsSourceLoader, rowId, QXGlobaldef::SOUNDS_ASSETS_ID);
      break;
    case TOWER_RES_INFO_TXT:
      url_ = rowUrl(&D::towerSourceLoader, rowId, QXGlobaldef::TOWERS_ASSETS_ID);
      break;
    default:
      // An unknown type ends like a missing row: no address and no list.
      break;
  }
}
