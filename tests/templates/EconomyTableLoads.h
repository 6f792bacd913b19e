#pragma once
// Loading a table's text with the row class the registry gives its file.
// Each row class's loader makes a lot of code, so the base tables are loaded
// by four files, one per part of the list (EconomyTableLoads1.cpp ...), that
// compile side by side.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/QXTextLoader.h"
#include "templates/TableList.h"

namespace economy_tables {

struct Loaded {
  int rows = -1;
  std::vector<std::string> errors;
  std::vector<std::string_view> columns;  // the row class's, in declaration order
};

template <class Row>
Loaded load(const std::string& text) {
  Loaded out;
  for (const auto& column : Row::columns()) out.columns.push_back(column.name);
  QXTextLoader<Row> loader(
      tables::TableBytes{text}, [] {}, true, [&](const std::string& error) { out.errors.push_back(error); });
  out.rows = static_cast<int>(loader.getValues().size());
  return out;
}

// The load of `file` when part N of the base tables has it; none otherwise.
std::optional<Loaded> loadFromBaseTables1(std::string_view file, const std::string& text);
std::optional<Loaded> loadFromBaseTables2(std::string_view file, const std::string& text);
std::optional<Loaded> loadFromBaseTables3(std::string_view file, const std::string& text);
std::optional<Loaded> loadFromBaseTables4(std::string_view file, const std::string& text);

}  // namespace economy_tables

// Defines loadFromBaseTablesN over the list `tables`.
#define QX_ECONOMY_TABLE_LOADS(function, tables)                                                \
  std::optional<economy_tables::Loaded> economy_tables::function(std::string_view file, const std::string& text) { \
    tables(QX_ECONOMY_LOAD_IF_FILE)                                                              \
    return std::nullopt;                                                                         \
  }
#define QX_ECONOMY_LOAD_IF_FILE(field, name, Row) \
  if (file == name) return load<Row>(text);
