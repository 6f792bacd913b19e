// Arbitrary bytes as the knight class's blobs: a truth-tree value, a member
// block and a flower ranking (raw, and once more as a zlib stream so the
// readers past the inflate are reached). Each must refuse or give what the
// bytes can hold, never reading past their end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "features/adventure/KnightBlobs.h"
#include "runtime/zlib.h"

namespace {

void check(std::string_view zlibBytes, std::size_t inflatedCap) {
  if (const auto members = KnightBlobs::readMemberBlock(zlibBytes)) {
    // An entry takes at least 14 bytes: a length byte, one id byte, 12 of numbers.
    if (members->size() * 14 > inflatedCap) __builtin_trap();
    for (const auto& m : *members)
      if (m.hexId.empty() || m.hexId.size() % 2 != 0) __builtin_trap();
  }
  if (const auto ranking = KnightBlobs::readFlowerRanking(zlibBytes, "0a0b")) {
    if (ranking->rankedHexIds.size() > KnightBlobs::kRankedCount) __builtin_trap();
    if (ranking->counts.size() != ranking->rankedHexIds.size()) __builtin_trap();
    const auto place = ranking->ownPlace;
    const auto remainder = static_cast<std::int32_t>(ranking->remainderHexIds.size());
    if (place < 0 || (place > static_cast<std::int32_t>(ranking->rankedHexIds.size()) && place <= 10) ||
        place > 10 + remainder)
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const auto tree = KnightBlobs::readTree(bytes)) {
    if (tree->flags.size() != size / 3 * 16 || size % 3 != 0) __builtin_trap();
  } else if (size % 3 == 0) {
    __builtin_trap();
  }
  check(bytes, KnightBlobs::kMaxInflated);
  check(runtime::zlib::deflate(bytes, 1), size);
  return 0;
}
