#pragma once
// Where a test writes a picture for people to look at: beside the test
// executable, in the build tree, whatever the working directory is (a test
// run from the checkout's top must not leave files in the source tree).
#include <filesystem>
#include <string_view>

namespace testsupport {

inline std::filesystem::path testPicturePath(std::string_view file) {
  const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pictures";
  std::filesystem::create_directories(dir);
  return dir / file;
}

}  // namespace testsupport
