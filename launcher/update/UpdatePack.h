#pragma once
// A downloaded update or chapter pack made ready to install: its signature
// checked first, then inflated (bounded) and its container read. Nothing of
// a pack that fails any step is used.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "launcher/update/PackSignature.h"

namespace pack {

// No sample pack comes near it; a larger one is refused rather than held.
inline constexpr std::size_t MAX_INFLATED_BYTES = 128u * 1024 * 1024;

struct OpenedPack {
  bool ok = false;
  std::map<std::string, std::string> entries;
  std::string error;
};

OpenedPack openPack(const PackIdentity& identity, std::string_view bytes, std::string_view signature,
                    std::string_view publicKeyHex);

// The installation's key for packs (<packPublicKey> of its own
// config/config.xml; storage is never read); empty refuses every pack.
std::string installedPackKey();

// Writes every entry into storage as one change: all are written to a
// staging folder first and only then moved into place, so a pack whose
// entries cannot all be written leaves storage as it was. False on failure.
bool installEntries(const std::map<std::string, std::string>& entries);

}  // namespace pack
