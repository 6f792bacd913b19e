/*
 * Turns the bytes of a grid file into loaded rows, or into one error text for the first fault met.
 * Later checks lean on earlier ones: the map size bounds the keys, the keys are tested before a
 * MapData is built from the rows, and the road search needs that map. The helpers that look for a
 * fault answer an empty string when they find none, which lets read go on.
 */
#include "battle/scene/MapGridFile.h"

#include <charconv>
#include <optional>

#include "battle/scene/GridPos.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXAstar.h"
#include "data/TableText.h"
#include "templates/RegistryLookup.h"

namespace {

std::string cellName(GridPos pos) { return std::to_string(pos.row) + "_" + std::to_string(pos.col); }

// A decimal index without sign or leading zeros, below `limit`.
std::optional<std::int32_t> indexOf(std::string_view text, std::int32_t limit) {
  // "0" itself passes; "07" and an empty part do not.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops without an error at the first character it cannot use, so "12x" gives 12 and
  // only the comparison of end with the text's end refuses it. A number too big for 32 bits comes
  // back as an error in ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value >= limit) return std::nullopt;
  return value;
}

std::size_t cellCount(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Tabs separate cells, so n tabs make n + 1 of them: an empty line counts as one cell, and a
  // trailing tab adds an empty one.
  std::size_t count = 1;
  for (const char ch : line) count += ch == '\t';
  return count;
}

// The first line whose cell count differs from the header's, as "line N has
// A cells, the header B"; empty when every row is whole.
std::string raggedRow(std::string_view text) {
  const std::size_t lastBreak = text.rfind('\n');
  if (lastBreak == std::string_view::npos) return {};
  // Without this, a tail after the last line break that is no row could be counted as one and
  // reported as ragged.
  if (tables::isDroppedPiece(text.substr(lastBreak + 1))) text = text.substr(0, lastBreak);
  const auto lines = tables::splitText(text, '\n');
  const std::size_t header = cellCount(lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t cells = cellCount(lines[i]);
    if (cells != header)
      return "line " + std::to_string(i + 1) + " has " + std::to_string(cells) + " cells, the header " +
             std::to_string(header);
  }
  return {};
}

// Why the key does not name a cell of the rectangle; empty when it does.
std::string keyFault(std::string_view key, std::int32_t rowNum, std::int32_t colNum) {
  const auto parts = tables::splitText(key, '_');
  // The limits are exclusive: on a 30 x 20 map "29_19" passes and "30_0" fails.
  if (parts.size() != 2 || !indexOf(parts[0], rowNum) || !indexOf(parts[1], colNum))
    return "cell \"" + std::string(key) + "\" is not a cell of the " + std::to_string(rowNum) + " x " +
           std::to_string(colNum) + " map";
  return {};
}

// Why the map's roads cannot all be found; empty when they can.
std::string roadFault(const MapData& map) {
  const auto [end, starts] = map.findRoadEnds();
  if (!end) return "no end point (funType 3)";
  if (starts.empty()) return "no start point (funType 100 to 199)";
  QXAstar astar(map.getGrids());
  for (const auto& start : starts) {
    // An empty way means the end cannot be reached; the first such start in row-major order is the
    // one reported.
    if (astar.findWay(start->rowIndex, start->colIndex, end->rowIndex, end->colIndex).empty())
      return "the road of start point " + std::to_string(start->gridTemplate()->funType) + " at " +
             cellName({start->rowIndex, start->colIndex}) + " is cut from the end point at " +
             cellName({end->rowIndex, end->colIndex});
  }
  return {};
}

}  // namespace

MapGridFile::Result MapGridFile::read(std::string_view bytes, std::string_view fileName, std::int32_t rowNum,
                                      std::int32_t colNum) {
  Result result;
  const auto fail = [&](const std::string& what) {
    result.rows = nullptr;
    result.error = "[MapGridFile] " + std::string(fileName) + ": " + what;
    return result;
  };
  if (rowNum < 1 || rowNum > MAX_SIDE || colNum < 1 || colNum > MAX_SIDE)
    return fail("map size " + std::to_string(rowNum) + " x " + std::to_string(colNum) + " outside 1 .. " +
                std::to_string(MAX_SIDE));

  std::string loadError;
  auto rows = std::make_shared<QXTextLoader<QXGridTemplate>>(
      tables::TableBytes{std::string(bytes)}, nullptr, true, [&](const std::string& e) { loadError = e; });
  if (!loadError.empty()) return fail(loadError);

  const std::string_view text = tables::tableText(bytes);  // the loader has accepted it as text
  if (text.substr(0, text.find_first_of("\t\r\n")) != "row_col") return fail("the first column is not row_col");
  if (auto ragged = raggedRow(text); !ragged.empty()) return fail(ragged);

  std::string fault;
  rows->getValueMap().forEach([&](const std::shared_ptr<QXGridTemplate>& row) {
    // Keeps the first bad key: later rows cannot overwrite it.
    if (fault.empty()) fault = keyFault(row->key, rowNum, colNum);
  });
  if (!fault.empty()) return fail(fault);

  // A trial map that is dropped on return; only the rows leave this function.
  MapData map(rowNum, colNum);
  map.createGrids(rows->getValueMap());
  if (auto cut = roadFault(map); !cut.empty()) return fail(cut);
  result.rows = std::move(rows);
  return result;
}
