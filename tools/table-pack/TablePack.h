#pragma once
// Packs table files into an archive the client reads: a zip archive whose
// entries are the files under their own names, each scrambled by the
// data-pack routine.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tablepack {

struct TableFile {
  std::string name;   // entry name: the table's file name
  std::string bytes;  // the table's text
};

class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The archive's bytes. Throws PackError for an empty or repeated name.
std::string packTables(const std::vector<TableFile>& files);

}  // namespace tablepack
