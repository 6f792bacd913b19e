/*
 * Lays the named files out as one length-prefixed byte string, compresses it with zlib and signs
 * the compressed bytes, not the container.
 */
#include "tools/pack-build/PackBuild.h"

#include <stdexcept>

#include "runtime/zlib.h"

namespace packbuild {

std::string container(const Entries& entries) {
  if (entries.size() > 127) throw std::invalid_argument("a pack holds at most 127 files");
  // The count must fit one byte; up to 127 it reads the same as a signed or an unsigned char.
  std::string out(1, static_cast<char>(entries.size()));
  for (const auto& [name, content] : entries) {
    if (name.empty() || name.size() > 127) throw std::invalid_argument("the name \"" + name + "\" is not 1 to 127 bytes");
    if (content.size() > 0xffffffffu) throw std::invalid_argument(name + " is too large for a pack");
    out.push_back(static_cast<char>(name.size()));
    out += name;
    const auto length = static_cast<std::uint32_t>(content.size());
    // Highest byte first: a content of 258 bytes is written as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((length >> shift) & 0xff));
    out += content;
  }
  return out;
}

BuiltPack build(const pack::PackIdentity& identity, const Entries& entries, const std::string& secretSeedHex) {
  BuiltPack built;
  built.bytes = runtime::zlib::deflate(container(entries), 9);
  built.signature = pack::signPack(identity, built.bytes, secretSeedHex);
  return built;
}

}  // namespace packbuild
