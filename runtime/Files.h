#pragma once
// The program's two file roots: the application directory (what was installed)
// and the storage directory (private and writable). Every path that comes from
// data is confined to its root by confinePath before the file system sees it.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace runtime {

// A refused path or a real I/O failure. A file that is simply not there is
// not an error: reads give std::nullopt for it.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& what, std::error_code code = {});
  std::error_code code() const { return code_; }

 private:
  std::error_code code_;
};

struct FileSettings {
  std::filesystem::path appDir;
  std::filesystem::path storageDir;
};

// Reads one environment variable; std::nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The roots from "--app-dir DIR" and "--storage-dir DIR" (other arguments are
// left to their owners), else QX_APP_DIR and QX_STORAGE_DIR, else the
// defaults: the running executable's directory, and
// $XDG_DATA_HOME/qxgame/storage (or $HOME/.local/share/qxgame/storage).
// Empty values count as unset; relative directories are made absolute against
// the current directory. Throws std::invalid_argument for an option without
// its value and FileError when no storage default can be found.
FileSettings parseFileSettings(int argc, const char* const* argv, const EnvLookup& env);
FileSettings parseFileSettings(int argc, const char* const* argv);  // the process environment

// root joined with relative, or FileError. relative uses "/" only; empty and
// "." segments are dropped; refused: an empty result, "..", a leading "/",
// a backslash, a NUL byte, a ":" in the first segment (schemes such as
// "http:", drive letters such as "C:"), and a path that a symlink inside root
// leads outside it.
std::filesystem::path confinePath(const std::filesystem::path& root, std::string_view relative);

// The whole regular file at path; std::nullopt when there is none. A FIFO,
// device or directory in its place, a file larger than maxBytes and any I/O
// failure are a FileError naming the file; nothing in the way can block.
// Every file the program reads goes through here.
std::optional<std::string> readRegularFile(const std::filesystem::path& path,
                                           std::size_t maxBytes = static_cast<std::size_t>(-1));

class Files {
 public:
  enum class Root { App, Storage };

  explicit Files(FileSettings settings);

  const std::filesystem::path& appDir() const { return settings_.appDir; }
  const std::filesystem::path& storageDir() const { return settings_.storageDir; }
  const std::filesystem::path& dir(Root root) const;

  // The confined location of relative within root.
  std::filesystem::path locate(Root root, std::string_view relative) const;

  // The whole file; std::nullopt when there is no such file (readRegularFile).
  std::optional<std::string> read(Root root, std::string_view relative) const;

  // Replaces the file whole, creating parent directories. The bytes go to a
  // temporary file that is renamed over the target, so a crash leaves either
  // the old file or the new one, never a part.
  void write(Root root, std::string_view relative, std::string_view bytes) const;

  // Appends to the file, creating it and its parent directories.
  void append(Root root, std::string_view relative, std::string_view bytes) const;

  // True when relative names a regular file.
  bool exists(Root root, std::string_view relative) const;

  // Removes one file; false when there was none. A directory is an error.
  bool removeFile(Root root, std::string_view relative) const;

  // Removes a directory with everything below it (or a single file); false
  // when there was nothing. Symlinks inside are removed, not followed.
  bool removeTree(Root root, std::string_view relative) const;

  // Empties root, keeping the directory itself.
  void clear(Root root) const;

  // Removes the temporary files that writes cut short (a kill, a crash, a
  // full disk) left anywhere in storage, once they are older than olderThan
  // (no write takes that long, so another process's write in progress is
  // left alone). Run at start; returns how many went. Errors are skipped.
  std::size_t removeStaleTemporaries(std::chrono::seconds olderThan = std::chrono::seconds(60)) const;

 private:
  FileSettings settings_;
};

}  // namespace runtime
