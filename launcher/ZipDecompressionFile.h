#pragma once
// A packed table archive: a zip archive whose entries are table files, each
// scrambled by the data-pack tool. Opened from bytes or from an address, it
// restores five entries every 25 ms and keeps them by file name; the
// completion comes once, on the tick after the last batch.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/TableSource.h"
#include "runtime/Loop.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"

class ZipDecompressionFile : public std::enable_shared_from_this<ZipDecompressionFile> {
 public:
  using Callback = std::function<void()>;
  using ProgressCallback = std::function<void(std::uint64_t loaded, std::uint64_t total)>;
  // Why the archive cannot be used; the completion then never comes.
  using ErrorCallback = std::function<void(const std::string&)>;
  // Fetches an address as raw bytes (later, on the loop).
  using UrlFetch = std::function<void(const std::string& url, std::function<void(tables::FetchResult)> done,
                                      ProgressCallback progress)>;

  static constexpr int parseZipFileCount = 5;
  static constexpr double kTickMs = 25;
  // Limits on what an archive may make us hold.
  static constexpr std::int64_t kMaxEntries = 4096;
  static constexpr std::uint64_t kMaxEntryBytes = 64u << 20;
  static constexpr std::uint64_t kMaxTotalBytes = 256u << 20;

  // Opens an archive from its bytes; restoring starts at once.
  static std::shared_ptr<ZipDecompressionFile> loadBytes(runtime::Loop& loop, std::string bytes,
                                                         Callback onComplete = {}, ProgressCallback onProgress = {},
                                                         ErrorCallback onError = {});
  // Fetches the archive at `address` + "?ver=" (an empty version), then opens it.
  static std::shared_ptr<ZipDecompressionFile> load(runtime::Loop& loop, const UrlFetch& fetch,
                                                    const std::string& address, Callback onComplete = {},
                                                    ProgressCallback onProgress = {}, ErrorCallback onError = {});

  ZipDecompressionFile(runtime::Loop& loop, Callback onComplete, ProgressCallback onProgress, ErrorCallback onError);
  ~ZipDecompressionFile();
  ZipDecompressionFile(const ZipDecompressionFile&) = delete;
  ZipDecompressionFile& operator=(const ZipDecompressionFile&) = delete;

  // The instance form of the address road, with a version text.
  void load(const UrlFetch& fetch, const std::string& address, const std::string& version);

  // Restored bytes of that entry, or none (no such entry, or not restored yet).
  std::optional<std::string> getAssetById(std::string_view name) const;
  // Number of entries; valid once the archive is parsed.
  int getZIPFileCount() const { return entryCount_; }

 private:
  void parse(std::string bytes);
  void tick();
  // False when the entry failed (and the failure was reported).
  bool restore(std::int64_t index);
  void fail(const std::string& message);
  // A failure found while opening is reported as a later event, like every outcome.
  void failLater(const std::string& message);

  struct Archive;
  runtime::Loop& loop_;
  Callback onComplete_;
  ProgressCallback onProgress_;
  ErrorCallback onError_;
  std::unique_ptr<Archive> archive_;
  std::map<std::string, std::string, std::less<>> entries_;
  int entryCount_ = 0;
  std::int64_t nextIndex_ = 0;
  std::uint64_t totalBytes_ = 0;
  runtime::Timer timer_;
  runtime::Subscription tickSubscription_;
};

// The registry's view of a restored archive.
class ZipTableArchive final : public tables::TableArchive {
 public:
  explicit ZipTableArchive(std::shared_ptr<const ZipDecompressionFile> file) : file_(std::move(file)) {}
  std::optional<std::string> entry(std::string_view name) const override { return file_->getAssetById(name); }
  int entryCount() const override { return file_->getZIPFileCount(); }

 private:
  std::shared_ptr<const ZipDecompressionFile> file_;
};
