/*
 * Expands the table lists into two compile-time arrays, pairing each field's names with its
 * makeTableLoader instance.
 */
#include "templates/TxtLoadInfo.h"

#include <array>

#include "templates/QXTemplateDataManager.h"
#include "templates/TableLoaderMaker.h"

namespace tables {
namespace {

#define QX_TABLES_LOAD_INFO(field, file, Row) \
  TxtLoadInfo{#field, file, #Row, &makeTableLoader<&QXTemplateDataManager::field>},

constexpr std::array kResourceVersionList{QX_RESOURCE_VERSION_TABLES(QX_TABLES_LOAD_INFO)};
constexpr std::array kBaseList{QX_BASE_TABLES(QX_TABLES_LOAD_INFO)};
#undef QX_TABLES_LOAD_INFO

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run.
std::span<const TxtLoadInfo> resourceVersionList() { return kResourceVersionList; }
std::span<const TxtLoadInfo> baseList() { return kBaseList; }

}  // namespace tables
