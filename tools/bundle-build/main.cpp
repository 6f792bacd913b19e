// bundle-build <description.json> <output>
// Builds a bundle of placeholder art (see runtime/assets/BundleBuilder.h for
// the description). An output ending in ".zip" is written as an archive,
// anything else as a directory. Descriptions it includes are read from the
// description's own directory.
#include <fstream>
#include <iostream>
#include <filesystem>
#include <string>

#include "runtime/assets/Bundle.h"
#include "runtime/assets/BundleBuilder.h"

namespace {

// Included descriptions are read from beside the description, never from outside its directory.
runtime::assets::IncludeReader includeReader(const std::filesystem::path& directory) {
  return [directory](const std::string& name) {
    const std::filesystem::path relative = std::filesystem::path(name).lexically_normal();
    if (name.empty() || relative.is_absolute() || relative.empty() || *relative.begin() == "..")
      throw std::runtime_error("include " + name + " is not a path inside the description's directory");
    std::ifstream in(directory / relative, std::ios::binary);
    std::error_code ec;
    const auto size = std::filesystem::file_size(directory / relative, ec);
    if (!in || ec || size > (4u << 20)) throw std::runtime_error("cannot read the included " + name);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bundle-build <description.json> <output.zip | output-directory>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "bundle-build: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(argv[1], ec);
  if (ec || size > (4u << 20)) {
    std::cerr << "bundle-build: " << argv[1] << " is not a readable description\n";
    return 1;
  }
  std::string description(static_cast<std::size_t>(size), '\0');
  in.read(description.data(), static_cast<std::streamsize>(description.size()));
  try {
    const runtime::assets::BuiltBundle bundle =
        runtime::assets::buildBundle(description, includeReader(std::filesystem::path(argv[1]).parent_path()));
    const std::string output = argv[2];
    if (output.size() > 4 && output.compare(output.size() - 4, 4, ".zip") == 0) {
      const runtime::assets::Bytes zip = runtime::assets::bundleToZip(bundle);
      // What the game cannot read is not worth writing.
      const auto check = runtime::assets::readBundle(zip);
      if (!check.bundle) throw std::runtime_error(check.error);
      std::ofstream out(output, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(zip.data()), static_cast<std::streamsize>(zip.size()));
      if (!out) throw std::runtime_error("cannot write " + output);
    } else {
      runtime::assets::writeBundleDirectory(bundle, output);
    }
  } catch (const std::exception& e) {
    std::cerr << "bundle-build: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
