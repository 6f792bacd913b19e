#pragma once
// The text form of a static table: tab-separated cells, one line per row,
// line 0 naming the columns. Parsing resolves the header once to the
// row class's columns (integers, reals and texts are filled in line at
// their field's offset, other types through the column's assigner), then
// walks the text without copying cells.
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/TableColumns.h"

class QXBaseTemplate;
class QXPlainTemplate;

namespace tables {

// What the parser needs of a row class.
struct RowShape {
  std::span<const Column> columns;
  bool open = false;  // QXPlainTemplate: every cell kept as text
};

// Receives the rows in file order.
class RowSink {
 public:
  virtual ~RowSink() = default;
  // A new row of the table's row class with its key set.
  virtual QXBaseTemplate& newRow(std::string_view key) = 0;
  // The row made last is complete (endFill has run).
  virtual void storeRow() = 0;
};

// The longest last piece (in UTF-16 units) that is dropped as a leftover.
inline constexpr std::size_t kDroppedLastPiece = 5;

// Whether the piece after a text's final line break is such a leftover.
bool isDroppedPiece(std::string_view piece);

// Parses a table's text (without byte-order mark). A header naming a column
// the row class lacks fails LOGGER's assertion on the first data row, with
// `source` (the loader's URL, or "null") in its message; the rows stored
// before stay.
void parseTable(std::string_view text, const RowShape& shape, RowSink& sink, std::string_view source);

// The text of a table file: the byte-order mark removed. Throws TableTextError
// when the bytes are not UTF-8 text (a scrambled or binary entry).
std::string_view tableText(std::string_view bytes);

class TableTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tables
