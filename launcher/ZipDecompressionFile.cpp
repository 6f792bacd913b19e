/*
 * Opens a zip held in memory and restores its entries in timer-driven batches, so a large archive
 * does not block the loop in one go. Both factories end in parse, which checks the archive and
 * starts the timer; tick then calls restore for each entry until all are kept in entries_. A
 * failure at any stage ends in fail, which stops the timer and drops the completion, so at most
 * one of the two outcomes is reported. Callbacks that wait on the loop hold weak pointers, so
 * dropping the last reference cancels the work.
 */
#include "launcher/ZipDecompressionFile.h"

#include <zip.h>

#include <algorithm>
#include <utility>

#include "launcher/QXASETools.h"

// The destructor body runs before the members are destroyed, so libzip lets go of the buffer while
// bytes still exists.
struct ZipDecompressionFile::Archive {
  std::string bytes;  // the buffer libzip reads from; never changes while open
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

std::shared_ptr<ZipDecompressionFile> ZipDecompressionFile::loadBytes(runtime::Loop& loop, std::string bytes,
                                                                      Callback onComplete, ProgressCallback onProgress,
                                                                      ErrorCallback onError) {
  auto file =
      std::make_shared<ZipDecompressionFile>(loop, std::move(onComplete), std::move(onProgress), std::move(onError));
  file->parse(std::move(bytes));
  return file;
}

std::shared_ptr<ZipDecompressionFile> ZipDecompressionFile::load(runtime::Loop& loop, const UrlFetch& fetch,
                                                                 const std::string& address, Callback onComplete,
                                                                 ProgressCallback onProgress, ErrorCallback onError) {
  auto file =
      std::make_shared<ZipDecompressionFile>(loop, std::move(onComplete), std::move(onProgress), std::move(onError));
  file->load(fetch, address, "");
  return file;
}

ZipDecompressionFile::ZipDecompressionFile(runtime::Loop& loop, Callback onComplete, ProgressCallback onProgress,
                                           ErrorCallback onError)
    : loop_(loop),
      onComplete_(std::move(onComplete)),
      onProgress_(std::move(onProgress)),
      onError_(std::move(onError)),
      timer_(loop, kTickMs) {
  // The raw this is enough here: the subscription and the timer are the last members declared, so
  // they are destroyed before the state that tick uses.
  tickSubscription_ = timer_.onTimer([this] { tick(); });
}

// Defined here because destroying archive_ needs the complete Archive type, which the header only
// declares.
ZipDecompressionFile::~ZipDecompressionFile() = default;

void ZipDecompressionFile::load(const UrlFetch& fetch, const std::string& address, const std::string& version) {
  const std::string url = address + "?ver=" + version;
  std::weak_ptr<ZipDecompressionFile> weak = weak_from_this();
  fetch(
      url,
      [weak, url](tables::FetchResult result) {
        const auto self = weak.lock();
        if (!self) return;
        if (!result.ok) {
          self->fail(url + " cannot be fetched: " + result.error);
          return;
        }
        self->parse(std::move(result.bytes));
      },
      [weak](std::uint64_t loaded, std::uint64_t total) {
        const auto self = weak.lock();
        if (self && self->onProgress_) self->onProgress_(loaded, total);
      });
}

void ZipDecompressionFile::parse(std::string bytes) {
  // The bytes move into their final place before libzip gets a pointer to them; the 0 passed below
  // leaves their ownership with Archive.
  archive_ = std::make_unique<Archive>();
  archive_->bytes = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archive_->bytes.data(), archive_->bytes.size(), 0, &error);
  if (source) {
    archive_->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    // A successful open takes over the source; after a failed one it still belongs to the caller.
    if (!archive_->zip) zip_source_free(source);
  }
  if (!archive_->zip) {
    // The text belongs to the error object, so it is copied before zip_error_fini.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    failLater("not a readable archive: " + reason);
    return;
  }
  zip_error_fini(&error);
  const zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
  // Also covers the -1 that libzip returns for a missing archive.
  if (count <= 0) {
    failLater("the archive holds no entries");
    return;
  }
  if (count > kMaxEntries) {
    failLater("the archive holds " + std::to_string(count) + " entries, more than " + std::to_string(kMaxEntries));
    return;
  }
  entryCount_ = static_cast<int>(count);
  nextIndex_ = 0;
  timer_.start();
}

void ZipDecompressionFile::tick() {
  // With 12 entries the ticks restore 0-4, 5-9 and 10-11, leaving nextIndex_ at 15; the fourth
  // tick lands here and completes.
  if (nextIndex_ >= entryCount_) {
    timer_.stop();
    archive_.reset();  // every entry is kept restored; the zip is no longer needed
    if (auto done = std::exchange(onComplete_, nullptr)) done();
    return;
  }
  for (std::int64_t i = nextIndex_; i < nextIndex_ + parseZipFileCount && i < entryCount_; ++i) {
    if (!restore(i)) return;  // reported; the listener may have dropped us
  }
  nextIndex_ += parseZipFileCount;
}

bool ZipDecompressionFile::restore(std::int64_t index) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  // Both the name and the size must be known, since the limits below and the read loop rely on the
  // declared size.
  if (zip_stat_index(archive_->zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
    fail("entry " + std::to_string(index) + " cannot be read");
    return false;
  }
  const std::string name = stat.name;
  // The entry limit is tested first, which also keeps the sum from overflowing.
  if (stat.size > kMaxEntryBytes || totalBytes_ + stat.size > kMaxTotalBytes) {
    fail("entry " + name + " is too large (" + std::to_string(stat.size) + " bytes)");
    return false;
  }
  zip_file_t* entry = zip_fopen_index(archive_->zip, static_cast<zip_uint64_t>(index), 0);
  if (!entry) {
    fail("entry " + name + " cannot be opened: " + zip_strerror(archive_->zip));
    return false;
  }
  // Grown as the bytes really arrive: the declared size alone reserves little.
  std::string content;
  content.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(stat.size, 1u << 20)));
  char chunk[1 << 14];
  zip_int64_t n = 0;
  // Never reads past the declared size: an entry of 40000 bytes arrives as at most 16384, 16384
  // and 7232. A read error or an early end leaves the content short, which is caught below.
  while (content.size() < stat.size &&
         (n = zip_fread(entry, chunk, std::min<std::uint64_t>(sizeof chunk, stat.size - content.size()))) > 0) {
    content.append(chunk, static_cast<std::size_t>(n));
  }
  const std::uint64_t got = content.size();
  // Reading on to the end lets the reader check the entry's checksum.
  char extra = 0;
  // 0 means a proper end. A 1 means more data than declared, and -1 a failed check or a short
  // read.
  const zip_int64_t tail = got == stat.size ? zip_fread(entry, &extra, 1) : -1;
  // Copied before zip_fclose, which frees the entry that owns the text.
  const std::string reason = zip_file_strerror(entry);
  zip_fclose(entry);
  if (got != stat.size || tail != 0) {
    fail("entry " + name + " is damaged: " + reason);
    return false;
  }
  totalBytes_ += stat.size;
  QXASETools::decipherFile(content);
  // When two entries share a name, the later one replaces the earlier, though both count towards
  // totalBytes_.
  entries_.insert_or_assign(name, std::move(content));
  return true;
}

// loadBytes parses before its caller has received the pointer, so an error reported directly would
// arrive too early. The archive is released at once; only the report waits.
void ZipDecompressionFile::failLater(const std::string& message) {
  archive_.reset();
  loop_.post([weak = weak_from_this(), message] {
    if (const auto self = weak.lock()) self->fail(message);
  });
}

void ZipDecompressionFile::fail(const std::string& message) {
  timer_.stop();
  archive_.reset();
  onComplete_ = nullptr;
  // Taking the callback out first means a second failure reports nothing. The call comes last
  // because the listener may release this object.
  if (auto report = std::exchange(onError_, nullptr)) report(message);
}

std::optional<std::string> ZipDecompressionFile::getAssetById(std::string_view name) const {
  const auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  // Hands out a copy, so the caller's bytes do not depend on this object's lifetime.
  return it->second;
}
