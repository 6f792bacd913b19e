#pragma once
// Zip archives in memory, read with every size bounded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime::assets {

using Bytes = std::vector<std::uint8_t>;

class ZipReader {
 public:
  // Null when the bytes are not a readable archive or hold too many entries.
  static std::unique_ptr<ZipReader> open(const Bytes& bytes, std::string* error);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // The entry's bytes, if it exists and inflates to at most `maxBytes`.
  std::optional<Bytes> read(std::string_view name, std::size_t maxBytes, std::string* error) const;

 private:
  struct Impl;
  explicit ZipReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// An archive of the given files, deflated.
Bytes writeZip(const std::vector<std::pair<std::string, Bytes>>& files);

}  // namespace runtime::assets
