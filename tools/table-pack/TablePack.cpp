/*
 * Builds a zip archive in memory: each file is copied, scrambled, added under its own name, and
 * the finished bytes are read back from the buffer the archive was written to. The scrambled
 * copies and the buffer must both outlive the closing of the archive. Failures come out as
 * PackError with libzip's reason where there is one.
 */
#include "tools/table-pack/TablePack.h"

#include <zip.h>

#include <cstdio>
#include <memory>
#include <set>

#include "launcher/QXASETools.h"

namespace tablepack {
namespace {

[[noreturn]] void fail(const std::string& what, zip_error_t* error) {
  const std::string reason = error ? zip_error_strerror(error) : "";
  throw PackError(what + (reason.empty() ? "" : ": " + reason));
}

}  // namespace

std::string packTables(const std::vector<TableFile>& files) {
  std::set<std::string> names;
  std::vector<std::string> scrambled;  // libzip reads these at close
  scrambled.reserve(files.size());
  for (const TableFile& file : files) {
    if (file.name.empty() || !names.insert(file.name).second) throw PackError("bad or repeated entry name: " + file.name);
    scrambled.push_back(file.bytes);
    // Works in place on the copy, so the caller's bytes stay as they were.
    QXASETools::decipherFile(scrambled.back());
  }

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) fail("cannot create the archive buffer", &error);
  // Closing the archive gives up one reference to the buffer; this second one, released by `keep`,
  // leaves the result readable afterwards.
  zip_source_keep(buffer);
  const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(buffer, &zip_source_free);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) fail("cannot open the archive buffer", &error);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The final 0 leaves the memory with `scrambled`: libzip only borrows it.
    zip_source_t* entry = zip_source_buffer(archive, scrambled[i].data(), scrambled[i].size(), 0);
    if (!entry || zip_file_add(archive, files[i].name.c_str(), entry, ZIP_FL_ENC_UTF_8) < 0) {
      // The archive takes over the entry only when adding succeeds.
      if (entry) zip_source_free(entry);
      const std::string reason = zip_strerror(archive);
      zip_discard(archive);
      throw PackError("cannot add " + files[i].name + ": " + reason);
    }
  }
  if (zip_close(archive) < 0) {
    // The text belongs to the archive, so it is copied before the discard.
    const std::string reason = zip_strerror(archive);
    zip_discard(archive);
    throw PackError("cannot write the archive: " + reason);
  }

  if (zip_source_open(buffer) < 0) fail("cannot read the archive back", zip_source_error(buffer));
  std::string out;
  char chunk[1 << 14];
  zip_int64_t n = 0;
  while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<std::size_t>(n));
  zip_source_close(buffer);
  // The loop ends on 0 at the end of the data and on a negative number for a read error.
  if (n < 0) fail("cannot read the archive back", zip_source_error(buffer));
  return out;
}

}  // namespace tablepack
