#pragma once
// Where the static tables come from. The launcher layer implements it with the
// application files and the packed-archive reader; tests use fakes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tables {

// A file read: its bytes, or why it could not be read.
struct FetchResult {
  bool ok = false;
  std::string bytes;
  std::string error;
};

// An opened, fully restored archive of table files.
class TableArchive {
 public:
  virtual ~TableArchive() = default;
  // The restored bytes of the entry of that file name, or std::nullopt.
  virtual std::optional<std::string> entry(std::string_view name) const = 0;
  // Number of entries in the archive.
  virtual int entryCount() const = 0;
};

class TableSource {
 public:
  virtual ~TableSource() = default;

  // Reads the file at a table path (which may end in a "?ver=" query).
  // `done` runs later, as an event of its own, never inside this call.
  virtual void readFile(const std::string& path, std::function<void(FetchResult)> done) = 0;

  // Opens the packed archive at `path`; `ready` once every entry is restored,
  // else `failed` with the reason. Either runs later, exactly once.
  virtual void openArchive(const std::string& path, std::function<void(std::shared_ptr<const TableArchive>)> ready,
                           std::function<void(std::string)> failed) = 0;
};

}  // namespace tables
