/*
 * Makes a table's loader from either kind of origin and stores it in its registry field. The lists
 * expand QX_TABLES_MAKE_LOADER to instantiate the template once per field.
 */
#pragma once
// The definition of makeTableLoader, for the files that make the loaders:
// each applies QX_TABLES_MAKE_LOADER to its part of the table lists.
#include <memory>
#include <utility>
#include <variant>

#include "templates/QXTemplateDataManager.h"
#include "templates/TableLoaderMaker.h"

namespace tables {

template <auto Field>
void makeTableLoader(QXTemplateDataManager& registry, TableOrigin origin, TextLoaderBase::Callback onComplete,
                     TextLoaderBase::ErrorCallback onError) {
  using Loader = typename std::remove_reference_t<decltype(registry.*Field)>::element_type;
  if (auto* bytes = std::get_if<TableBytes>(&origin)) {
    registry.*Field = std::make_shared<Loader>(std::move(*bytes), std::move(onComplete), true, std::move(onError));
    return;
  }
  // The origin is a file here, since bytes have returned above; its source is dereferenced, so it
  // must not be null.
  auto& file = std::get<FileOrigin>(origin);
  registry.*Field =
      std::make_shared<Loader>(*file.source, std::move(file.path), std::move(onComplete), true, std::move(onError));
}

}  // namespace tables

// The table lists pass three arguments, so file and Row stay although unused. Expand it at global
// scope, because the names are qualified.
#define QX_TABLES_MAKE_LOADER(field, file, Row)                                                         \
  template void tables::makeTableLoader<&QXTemplateDataManager::field>(                                 \
      QXTemplateDataManager&, tables::TableOrigin, tables::TextLoaderBase::Callback,                    \
      tables::TextLoaderBase::ErrorCallback);
