#pragma once
// A table text under a row class's own header, loaded without a URL: how the
// row fuzzers put arbitrary cells under the real columns. Header-only, so
// fuzz targets need no test library.
#include <memory>
#include <string>

#include "data/QXTextLoader.h"

namespace testsupport {

// The row class's column names joined by tabs, with the line break.
template <class Row>
std::string headerOf() {
  std::string header;
  for (const auto& column : Row::columns()) {
    if (!header.empty()) header += '\t';
    header += column.name;
  }
  return header + "\n";
}

// The cells loaded under that header; a parse error leaves the rows read so far.
template <class Row>
std::shared_ptr<QXTextLoader<Row>> loadRows(const std::string& cells) {
  return std::make_shared<QXTextLoader<Row>>(tables::TableBytes{headerOf<Row>() + cells}, nullptr, true,
                                             [](const std::string&) {});
}

}  // namespace testsupport
