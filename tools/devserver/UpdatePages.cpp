/*
 * Maps a request path to a file under the content directory and returns its bytes, changed on the
 * way where needed: lists get this server's port, signatures or packs the chosen fault.
 */
#include "tools/devserver/UpdatePages.h"

#include <regex>
#include <stdexcept>

#include "runtime/Files.h"

namespace {
// The size check comes first, as the subtraction would wrap round for a text shorter than the
// tail.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

UpdatePages::UpdatePages(std::filesystem::path dir, std::uint16_t port, std::string fault)
    : dir_(std::move(dir)), port_(port), fault_(std::move(fault)) {
  if (!fault_.empty() && fault_ != "bad-signature" && fault_ != "truncated") {
    throw std::invalid_argument("unknown pack fault \"" + fault_ + "\" (bad-signature or truncated)");
  }
}

std::optional<std::string> UpdatePages::page(const std::string& path) const {
  const std::string prefix = PREFIX;
  if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string relative = path.substr(prefix.size());
  if (relative.rfind("update/", 0) != 0 && relative.rfind("chapters/", 0) != 0) return std::nullopt;
  std::optional<std::string> bytes;
  try {
    bytes = runtime::readRegularFile(runtime::confinePath(dir_, relative));
  } catch (const runtime::FileError&) {
    return std::nullopt;
  }
  if (!bytes) return std::nullopt;
  if (endsWith(relative, ".xml")) {
    static const std::regex loopback("127\\.0\\.0\\.1:[0-9]+/");
    return std::regex_replace(*bytes, loopback, "127.0.0.1:" + std::to_string(port_) + "/");
  }
  // Flips the lowest bit of the first byte and keeps the length; an empty file has no byte to
  // change.
  if (fault_ == "bad-signature" && endsWith(relative, ".sig") && !bytes->empty()) (*bytes)[0] ^= 0x01;
  if (fault_ == "truncated" && endsWith(relative, ".pack")) bytes->resize(bytes->size() / 2);
  return bytes;
}
