#pragma once
// The one place where the launcher and the game touch files: reads look in
// the storage directory first, then in the installed application directory;
// writes go to storage. A "?ver=" query at the end of a path is not part of
// the file name.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/Files.h"
#include "runtime/Loop.h"

class QXAppFile {
 public:
  static constexpr const char* LOG_FILE = "pelta.log";

  // The runtime's file access, shared by the launcher and the game; none
  // (the default) means the environment has none.
  static void setFiles(std::shared_ptr<const runtime::Files> files);
  static bool available();
  // The installed file access, or null when there is none.
  static std::shared_ptr<const runtime::Files> files();

  // The whole file, storage first; empty bytes when it cannot be read.
  static std::string readFile(std::string_view path);
  // Replaces the file in storage, creating storage and parent directories.
  static bool writeFile(std::string_view path, std::string_view bytes);
  // Location of the file a read would use ("file://" and its absolute path),
  // else the path unchanged.
  static std::string getFileURL(std::string_view path);
  // The installed file only; empty bytes when it cannot be read.
  static std::string getBytesContent(std::string_view path);
  static std::string getTextContent(std::string_view path);
  // Appends the text and CR LF to the log in storage; failures are ignored.
  static void writeLog(std::string_view text);

  // Asynchronous read of what readFile would read, reported as later events.
  explicit QXAppFile(runtime::Loop& loop);
  ~QXAppFile();
  QXAppFile(const QXAppFile&) = delete;
  QXAppFile& operator=(const QXAppFile&) = delete;

  void load(std::string_view path);

  // The bytes of the load that completed last.
  std::optional<std::string> data;

  std::function<void()> onComplete;
  std::function<void(std::uint64_t loaded, std::uint64_t total)> onProgress;
  std::function<void(const std::string&)> onIOError;

 private:
  runtime::Loop& loop_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
