#include "data/TableText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/QXPlainTemplate.h"
#include "data/Utf8Scan.h"
#include "core/LOGGER.h"
#include "runtime/numbers.h"

namespace tables {
namespace {

struct Line {
  const char* begin;
  const char* end;  // without the line's one trailing "\r"
};

Line lineAt(const char* begin, const char* end) {
  if (end > begin && end[-1] == '\r') --end;
  return {begin, end};
}

// The first tab in [pos, end), or end. Sixteen bytes are compared at a
// time while a whole block lies before `limit` (the end of the text, which
// may lie past `end`).
const char* findTab(const char* pos, const char* end, const char* limit) {
#if defined(__SSE2__)
  const __m128i tabs = _mm_set1_epi8('\t');
  while (pos < end && limit - pos >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pos));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, tabs)));
    if (mask != 0) return std::min(pos + __builtin_ctz(mask), end);
    pos += 16;
  }
  if (pos >= end) return end;
#endif
  while (pos != end && *pos != '\t') ++pos;
  return pos;
}

// Walks the cells of one line; next() gives std::nullopt past the last cell.
class CellCursor {
 public:
  CellCursor(Line line, const char* limit) : pos_(line.begin), end_(line.end), limit_(limit) {}
  std::optional<std::string_view> next() {
    if (done_) return std::nullopt;
    const char* tab = findTab(pos_, end_, limit_);
    std::string_view cell(pos_, static_cast<std::size_t>(tab - pos_));
    if (tab != end_) {
      pos_ = tab + 1;
    } else {
      done_ = true;
    }
    return cell;
  }

 private:
  const char* pos_;
  const char* end_;
  const char* limit_;
  bool done_ = false;
};

struct HeaderColumn {
  std::string_view name;
  const Column* column = nullptr;  // null: an empty name (or an open row)
  bool missing = false;
  CellKind kind = CellKind::Other;  // the column's, kept here for the cell loop
  std::ptrdiff_t offset = 0;  // of the field in the row, once a row is made
};

std::vector<HeaderColumn> resolveHeader(Line header, const RowShape& shape) {
  std::vector<HeaderColumn> resolved;
  CellCursor cursor(header, header.end);
  while (auto name = cursor.next()) {
    HeaderColumn column{*name};
    if (!name->empty() && !shape.open) {
      for (const Column& known : shape.columns) {
        if (known.name == *name) {
          column.column = &known;
          break;
        }
      }
      column.missing = column.column == nullptr;
      if (column.column) column.kind = column.column->kind;
    }
    resolved.push_back(column);
  }
  return resolved;
}

// Every row of a table is of one class, so a field lies at the same offset
// in each: found on the first row, used on all.
void locateFields(std::vector<HeaderColumn>& header, QXBaseTemplate& row) {
  for (HeaderColumn& column : header) {
    if (!column.column) continue;
    column.offset = static_cast<char*>(column.column->field(row)) - reinterpret_cast<char*>(&row);
  }
}

template <class T>
T& fieldAt(QXBaseTemplate& row, std::ptrdiff_t offset) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(&row) + offset);
}

// `limit` is the end of the text, which may lie past the cell's.
void fillCell(QXBaseTemplate& row, const HeaderColumn& column, std::optional<std::string_view> cell,
              const char* limit) {
  switch (column.kind) {
    case CellKind::Int: {
      std::int32_t& field = fieldAt<std::int32_t>(row, column.offset);
      if (cell && limit - cell->data() >= 8 && eightDigits(*cell, field)) break;
      CellValue<std::int32_t>::assign(field, cell);
      break;
    }
    case CellKind::Real:
      CellValue<double>::assign(fieldAt<double>(row, column.offset), cell);
      break;
    case CellKind::Text:
      CellValue<std::optional<std::string>>::assign(fieldAt<std::optional<std::string>>(row, column.offset), cell);
      break;
    case CellKind::Other:
      column.column->assign(row, cell.value_or(std::string_view()), cell.has_value());
      break;
  }
}

}  // namespace

bool isDroppedPiece(std::string_view piece) {
  // Five UTF-16 units take at most 15 bytes of UTF-8.
  return piece.size() <= 3 * kDroppedLastPiece && runtime::utf16Length(piece) <= kDroppedLastPiece;
}

void parseTable(std::string_view text, const RowShape& shape, RowSink& sink, std::string_view source) {
  // The last piece after the final "\n" is a leftover when it is short.
  const std::size_t lastBreak = text.rfind('\n');
  const std::string_view lastPiece = lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1);
  std::string_view body = text;
  if (isDroppedPiece(lastPiece)) {
    if (lastBreak == std::string_view::npos) return;  // no header, no rows
    body = text.substr(0, lastBreak);
  }

  const char* pos = body.data();
  const char* const end = body.data() + body.size();
  bool moreLines = true;
  const auto nextLine = [&]() {
    const auto* brk = static_cast<const char*>(std::memchr(pos, '\n', static_cast<std::size_t>(end - pos)));
    const Line line = lineAt(pos, brk ? brk : end);
    if (brk) {
      pos = brk + 1;
    } else {
      moreLines = false;
    }
    return line;
  };

  std::vector<HeaderColumn> header = resolveHeader(nextLine(), shape);
  bool located = false;
  const HeaderColumn* missing = nullptr;
  for (const HeaderColumn& column : header) {
    if (column.missing) {
      missing = &column;
      break;
    }
  }

  auto lastFilled = header.end();
  while (lastFilled != header.begin() && std::prev(lastFilled)->column == nullptr) --lastFilled;

  while (moreLines) {
    const Line line = nextLine();
    CellCursor cursor(line, end);
    const std::optional<std::string_view> first = cursor.next();
    QXBaseTemplate& row = sink.newRow(*first);
    if (missing) {
      LOGGER_ASSERT(false, std::string(source) + "找不到属性" + std::string(missing->name));
    }
    if (shape.open) {
      auto& cells = static_cast<QXPlainTemplate&>(row).cells;
      std::optional<std::string_view> cell = first;
      for (const HeaderColumn& column : header) {
        if (!cell) break;
        cells.insert_or_assign(std::string(column.name), std::string(*cell));
        cell = cursor.next();
      }
    } else {
      if (!located) {
        locateFields(header, row);
        located = true;
      }
      // Cells past the last named column are never read.
      std::optional<std::string_view> cell = first;
      for (auto column = header.begin(); column != lastFilled; ++column) {
        if (column->column) fillCell(row, *column, cell, end);
        if (cell) cell = cursor.next();
      }
      row.endFill();
    }
    sink.storeRow();
  }
}

std::string_view tableText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (wholeText(bytes)) return bytes;
  const std::optional<TextFault> fault = firstFault(bytes);
  if (!fault) return bytes;
  if (fault->nul) throw TableTextError("holds a NUL byte at " + std::to_string(fault->at));
  throw TableTextError("is not UTF-8 text (byte " + std::to_string(fault->at) + ")");
}

}  // namespace tables
