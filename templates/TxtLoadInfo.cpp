#include "templates/TxtLoadInfo.h"

#include <array>

#include "templates/QXTemplateDataManager.h"

namespace tables {
namespace {

template <class Row>
std::shared_ptr<QXTextLoader<Row>> makeLoader(TableOrigin origin, TextLoaderBase::Callback onComplete,
                                              TextLoaderBase::ErrorCallback onError) {
  if (auto* bytes = std::get_if<TableBytes>(&origin)) {
    return std::make_shared<QXTextLoader<Row>>(std::move(*bytes), std::move(onComplete), true, std::move(onError));
  }
  auto& file = std::get<FileOrigin>(origin);
  return std::make_shared<QXTextLoader<Row>>(*file.source, std::move(file.path), std::move(onComplete), true,
                                             std::move(onError));
}

#define QX_TABLES_LOAD_INFO(field, file, Row)                                                          \
  TxtLoadInfo{#field, file, #Row,                                                                      \
              [](QXTemplateDataManager& registry, TableOrigin origin, TextLoaderBase::Callback onComplete, \
                 TextLoaderBase::ErrorCallback onError) {                                              \
                registry.field = makeLoader<Row>(std::move(origin), std::move(onComplete), std::move(onError)); \
              }},

constexpr std::array kResourceVersionList{QX_RESOURCE_VERSION_TABLES(QX_TABLES_LOAD_INFO)};
constexpr std::array kBaseList{QX_BASE_TABLES(QX_TABLES_LOAD_INFO)};
#undef QX_TABLES_LOAD_INFO

}  // namespace

std::span<const TxtLoadInfo> resourceVersionList() { return kResourceVersionList; }
std::span<const TxtLoadInfo> baseList() { return kBaseList; }

}  // namespace tables
