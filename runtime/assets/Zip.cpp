/*
 * Reads entries from a zip archive held in memory and writes a list of named byte blocks as a new
 * one, both through libzip. A reader is made by open, which hands the archive to Impl, and read
 * then looks up entries by name. Reading reports failure through an empty result and an optional
 * error text, while writing throws. Much of the code settles who frees a libzip source when a step
 * fails.
 */
#include "runtime/assets/Zip.h"

#include <zip.h>

#include <stdexcept>

#include "runtime/assets/Limits.h"

namespace runtime::assets {

struct ZipReader::Impl {
  const Bytes* source = nullptr;
  zip_t* archive = nullptr;
  ~Impl() {
    if (archive != nullptr) zip_discard(archive);
  }
};

ZipReader::ZipReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
ZipReader::~ZipReader() = default;

std::unique_ptr<ZipReader> ZipReader::open(const Bytes& bytes, std::string* error) {
  zip_error_t zerr;
  zip_error_init(&zerr);
  // The 0 tells libzip not to take over the buffer. It reads straight from bytes, which must
  // therefore outlive the reader.
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerr);
  if (src == nullptr) {
    if (error) *error = "zip: cannot read the archive";
    zip_error_fini(&zerr);
    return nullptr;
  }
  zip_t* archive = zip_open_from_source(src, ZIP_RDONLY, &zerr);
  if (archive == nullptr) {
    // A failed open leaves the source with the caller; after a successful one the archive owns it.
    zip_source_free(src);
    if (error) *error = std::string("zip: ") + zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    return nullptr;
  }
  zip_error_fini(&zerr);
  auto impl = std::make_unique<Impl>();
  impl->source = &bytes;
  impl->archive = archive;
  // Impl already holds the archive, so this early return closes it too.
  if (zip_get_num_entries(archive, 0) > static_cast<zip_int64_t>(limits::kZipEntries)) {
    if (error) *error = "zip: too many entries";
    return nullptr;
  }
  return std::unique_ptr<ZipReader>(new ZipReader(std::move(impl)));
}

std::optional<Bytes> ZipReader::read(std::string_view name, std::size_t maxBytes, std::string* error) const {
  const std::string key(name);
  const zip_int64_t index = zip_name_locate(impl_->archive, key.c_str(), 0);
  if (index < 0) {
    if (error) *error = "zip: no entry " + key;
    return std::nullopt;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(impl_->archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0) {
    if (error) *error = "zip: cannot stat " + key;
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so the declared size cannot force an allocation beyond
  // maxBytes.
  if (st.size > maxBytes) {
    if (error) *error = "zip: entry too large: " + key;
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(impl_->archive, static_cast<zip_uint64_t>(index), 0);
  if (file == nullptr) {
    if (error) *error = "zip: cannot open " + key;
    return std::nullopt;
  }
  // Read one byte past the stated size, so that a lying size is caught.
  Bytes out(static_cast<std::size_t>(st.size) + 1);
  std::size_t got = 0;
  bool failed = false;
  // zip_fread may return less than asked, hence the loop. With a stated size of 10 the buffer
  // holds 11: an entry yielding 11 or 7 bytes fails the comparison below, and only exactly 10
  // passes.
  while (got < out.size()) {
    const zip_int64_t n = zip_fread(file, out.data() + got, out.size() - got);
    if (n < 0) {
      failed = true;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  zip_fclose(file);
  if (failed || got != st.size) {
    if (error) *error = "zip: damaged entry " + key;
    return std::nullopt;
  }
  out.resize(got);
  return out;
}

Bytes writeZip(const std::vector<std::pair<std::string, Bytes>>& files) {
  zip_error_t zerr;
  zip_error_init(&zerr);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerr);
  if (target == nullptr) throw std::runtime_error("zip: cannot create");
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zerr);
  zip_error_fini(&zerr);
  if (archive == nullptr) {
    zip_source_free(target);
    throw std::runtime_error("zip: cannot create");
  }
  // zip_close drops the archive's reference to the target, so a second one is kept to read the
  // finished bytes back. The error paths below release both.
  zip_source_keep(target);
  for (const auto& [name, data] : files) {
    // The data is not copied here but read during zip_close, so files must stay unchanged until
    // then.
    zip_source_t* entry = zip_source_buffer(archive, data.data(), data.size(), 0);
    // A successful add takes over the entry source; a failed one leaves it to be freed here. A
    // repeated name replaces the earlier entry.
    if (entry == nullptr || zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (entry != nullptr) zip_source_free(entry);
      zip_discard(archive);
      zip_source_free(target);
      throw std::runtime_error("zip: cannot add " + name);
    }
  }
  // A failed close leaves the archive open, so it still has to be discarded.
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    zip_source_free(target);
    throw std::runtime_error("zip: cannot write");
  }
  Bytes out;
  if (zip_source_open(target) == 0) {
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    if (size > 0) {
      out.resize(static_cast<std::size_t>(size));
      const zip_int64_t n = zip_source_read(target, out.data(), out.size());
      out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    zip_source_close(target);
  }
  zip_source_free(target);
  return out;
}

}  // namespace runtime::assets
