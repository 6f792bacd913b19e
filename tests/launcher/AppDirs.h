/*
 * Construction creates both directories and gives QXAppFile a runtime::Files over them;
 * destruction takes that access away by setting null. The access is static, so one instance at a
 * time may be alive: a second would replace the first one's files, and whichever is destroyed
 * first clears them for both.
 */
#pragma once
// An application directory and a storage directory under one temporary
// folder, installed as the application files for one test.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "launcher/QXAppFile.h"
#include "tests/support/TempDir.h"

namespace launchertest {

class AppDirs {
 public:
  AppDirs() {
    std::filesystem::create_directories(app());
    std::filesystem::create_directories(storage());
    QXAppFile::setFiles(std::make_shared<runtime::Files>(runtime::FileSettings{app(), storage()}));
  }
  ~AppDirs() { QXAppFile::setFiles(nullptr); }

  std::filesystem::path app() const { return root_.path() / "app"; }
  std::filesystem::path storage() const { return root_.path() / "storage"; }

  // Parent directories are created first because an ofstream does not create them.
  static void put(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string get(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

 private:
  // Destroyed after the destructor body, so QXAppFile has let go of the files by then.
  testsupport::TempDir root_;
};

}  // namespace launchertest
