#pragma once
// Update and chapter packs as the update server holds them: the container of
// files, deflated, and its signature beside it (launcher/update/ParseZip.h,
// PackSignature.h). A library so that tests build packs as the tool does.
#include <string>
#include <utility>
#include <vector>

#include "launcher/update/PackSignature.h"

namespace packbuild {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The container of the entries, in order. Throws std::invalid_argument for
// more than 127 entries or a name of 0 or more than 127 bytes.
std::string container(const Entries& entries);

struct BuiltPack {
  std::string bytes;      // the zlib stream served at the pack's address
  std::string signature;  // served at the address + ".sig"
};

BuiltPack build(const pack::PackIdentity& identity, const Entries& entries, const std::string& secretSeedHex);

}  // namespace packbuild
