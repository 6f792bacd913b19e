// table-pack OUTPUT FILE...
// Writes OUTPUT, a packed table archive holding each FILE under its own file
// name, scrambled the way the client restores it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/table-pack/TablePack.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: table-pack OUTPUT FILE...\n";
    return 2;
  }
  try {
    std::vector<tablepack::TableFile> files;
    for (int i = 2; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      if (!in) throw tablepack::PackError(std::string("cannot read ") + argv[i]);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      files.push_back({std::filesystem::path(argv[i]).filename().string(), bytes.str()});
    }
    const std::string archive = tablepack::packTables(files);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(archive.data(), static_cast<std::streamsize>(archive.size()));
    if (!out.flush()) throw tablepack::PackError(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "table-pack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
