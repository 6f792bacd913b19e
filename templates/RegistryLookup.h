#pragma once
// Lookups of row classes into other tables of the registry, and the list
// splitting their cells need.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "templates/QXTemplateDataManager.h"

namespace tables {

// The row of `key` in the registry's table `field`; null when the registry,
// that table or the row is missing.
template <class Row, class Key>
std::shared_ptr<Row> lookup(QXTemplateDataManager::Loader<Row> QXTemplateDataManager::*field, const Key& key) {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !(registry->*field)) return nullptr;
  return (registry->*field)->getValue(key);
}

// Every row of the registry's table `field`, in file order; empty when it is missing.
template <class Row>
std::vector<std::shared_ptr<Row>> allRows(QXTemplateDataManager::Loader<Row> QXTemplateDataManager::*field) {
  QXTemplateDataManager* registry = QXTemplateDataManager::instance();
  if (registry == nullptr || !(registry->*field)) return {};
  return (registry->*field)->getValues();
}

// The text split at every `separator`; the empty text gives one empty part.
inline std::vector<std::string_view> splitText(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// The local message of `key` with its placeholders filled; none when the table lacks it.
std::optional<std::string> localMessage(std::string_view key);

// The versioned address of a picture in the asset directory `directoryId`
// (kind 1 png, 2 jpg, 3 gif), with the session's cache version; none when
// the directory row is missing.
std::optional<std::string> pictureUrl(std::string_view directoryId, std::string_view name, int kind);

}  // namespace tables
