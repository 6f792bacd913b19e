/*
 * Reads a tab-separated file into rows keyed by the names in its first line, and turns single
 * cells into numbers or text with a default for a missing one. Nothing is cached: each call of
 * readTable reads the file again.
 */
#include "tools/devserver/ContentTable.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "runtime/Files.h"

namespace contenttable {

std::vector<Row> readTable(const std::filesystem::path& file) {
  const std::optional<std::string> text = runtime::readRegularFile(file);
  if (!text) throw std::runtime_error(file.string() + ": cannot be read");
  std::istringstream in(*text);
  std::string line;
  std::vector<std::string> header;
  // An empty cell between two tabs keeps its place, but one after a final tab is dropped: a row
  // "a", tab, tab, "b" gives three cells, "a", tab only one.
  const auto split = [](const std::string& row) {
    std::vector<std::string> cells;
    std::string one;
    std::istringstream cellsIn(row);
    while (std::getline(cellsIn, one, '\t')) cells.push_back(one);
    return cells;
  };
  if (std::getline(in, line)) header = split(line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto cells = split(line);
    Row row;
    // A short row simply lacks its last columns, which the readers below turn into defaults; cells
    // beyond the header are ignored.
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

std::int32_t number(const Row& row, const std::string& column) {
  const auto found = row.find(column);
  // atoi reads leading digits and stops: "12x" gives 12, "x" gives 0.
  return found == row.end() ? 0 : std::atoi(found->second.c_str());
}

double fraction(const Row& row, const std::string& column) {
  const auto found = row.find(column);
  return found == row.end() ? 0.0 : std::atof(found->second.c_str());
}

std::string cell(const Row& row, const std::string& column) {
  const auto found = row.find(column);
  return found == row.end() ? std::string() : found->second;
}

}  // namespace contenttable
