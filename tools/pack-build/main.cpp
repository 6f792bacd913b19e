// pack-build KIND ID VERSION KEY_FILE OUTPUT NAME=FILE...
//   Writes the pack OUTPUT (the container of the files, each under NAME,
//   deflated) and its signature OUTPUT.sig, signed for KIND ("update" or
//   "chapter"), ID and VERSION with the seed of KEY_FILE (the development key
//   signs sample content only).
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "data/FormulaFile.h"
#include "runtime/Files.h"
#include "tools/pack-build/PackBuild.h"

namespace {

std::string readWhole(const std::filesystem::path& path) {
  std::optional<std::string> bytes = runtime::readRegularFile(path);
  if (!bytes) throw std::runtime_error("cannot read " + path.string());
  return *std::move(bytes);
}

void writeWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::cerr << "usage: pack-build KIND ID VERSION KEY_FILE OUTPUT NAME=FILE...\n";
    return 2;
  }
  try {
    const pack::PackIdentity identity{argv[1], argv[2], argv[3]};
    const std::string seed = formula::signingSeedOfKeyFile(readWhole(argv[4]));
    packbuild::Entries entries;
    for (int i = 6; i < argc; ++i) {
      const char* equals = std::strchr(argv[i], '=');
      if (equals == nullptr) throw std::runtime_error(std::string("not NAME=FILE: ") + argv[i]);
      entries.emplace_back(std::string(argv[i], static_cast<std::size_t>(equals - argv[i])), readWhole(equals + 1));
    }
    const packbuild::BuiltPack built = packbuild::build(identity, entries, seed);
    writeWhole(argv[5], built.bytes);
    writeWhole(std::string(argv[5]) + pack::SIGNATURE_SUFFIX, built.signature);
  } catch (const std::exception& e) {
    std::cerr << "pack-build: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
