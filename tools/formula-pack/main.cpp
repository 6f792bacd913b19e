// formula-pack VERSION SOURCE OUTPUT_DIR KEY_FILE
//   Signs the Lua source SOURCE for formula version VERSION, scrambles it and
//   writes OUTPUT_DIR/rsc/res/formula/Formula_<VERSION>.
// formula-pack --public-key KEY_FILE
//   Prints the public key of KEY_FILE, which the installation's configuration
//   must name (QXFormulaSettings::PUBLIC_KEY_ELEMENT) to accept the modules.
// KEY_FILE holds the signing seed (64 hex digits on the first line that is
// not a # comment). There is no default: which key signs is always the
// caller's explicit choice (the build names its own).
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/FormulaFile.h"
#include "data/QXFormulaSettings.h"
#include "data/QXFormulaUtil.h"
#include "runtime/numbers.h"

namespace {

std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
  const bool publicKey = argc >= 2 && std::string_view(argv[1]) == "--public-key";
  if (publicKey ? argc != 3 : argc != 5) {
    std::cerr << "usage: formula-pack VERSION SOURCE OUTPUT_DIR KEY_FILE\n"
                 "       formula-pack --public-key KEY_FILE\n";
    return 2;
  }
  try {
    if (publicKey) {
      const std::string seed = formula::signingSeedOfKeyFile(readWhole(argv[2]));
      std::cout << formula::publicKeyOfSeed(seed) << "\n";
      return 0;
    }
    const double version = runtime::textToNumber(argv[1]);
    if (!std::isfinite(version)) throw std::runtime_error(std::string("not a version: ") + argv[1]);
    const std::string source = readWhole(argv[2]);
    const std::string seed = formula::signingSeedOfKeyFile(readWhole(argv[4]));
    const QXFormulaSettings settings;
    const std::string file = formula::packModuleFile(source, version, seed, settings.SCRAMBLE_SALT);

    const std::filesystem::path dir = std::filesystem::path(argv[3]) / std::string(QXFormulaUtil::FORMULA_DIR);
    std::filesystem::create_directories(dir);
    const std::filesystem::path out =
        dir / (formula::moduleFileName(version) + std::string(QXFormulaUtil::FILE_EXTENSION));
    std::ofstream stream(out, std::ios::binary | std::ios::trunc);
    stream.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!stream.flush()) throw std::runtime_error("cannot write " + out.string());
    std::cout << out.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "formula-pack: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
