#pragma once
// The rows of one of the content's tab-separated tables, each cell by its
// column name, for the dev server's answers that follow the content.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace contenttable {

using Row = std::map<std::string, std::string>;

// Throws std::runtime_error when the file cannot be read.
std::vector<Row> read(const std::filesystem::path& file);
// The cell as a number; 0 when missing.
std::int32_t number(const Row& row, const std::string& column);
double fraction(const Row& row, const std::string& column);

}  // namespace contenttable
