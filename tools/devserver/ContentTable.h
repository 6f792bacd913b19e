#pragma once
// The content's tab-separated tables as the dev server reads them: rows of
// cells by column name, numbers read leniently (a missing cell is 0).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace contenttable {
using Row = std::map<std::string, std::string>;

// Throws std::runtime_error when the file cannot be read.
std::vector<Row> readTable(const std::filesystem::path& file);
std::int32_t number(const Row& row, const std::string& column);
double fraction(const Row& row, const std::string& column);
std::string cell(const Row& row, const std::string& column);
}  // namespace contenttable
