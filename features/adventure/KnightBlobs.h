#pragma once
// Readers of the knight class's server blobs: the truth-tree value (3-byte
// records), the zlib member blocks and the zlib flower rankings. The bytes
// come from outside: inflating is capped, every read is bounded, and a length
// byte of 0 or less, or one that runs past the end, ends the data there.
// Player ids travel as raw bytes and come back as lower-case hex text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KnightBlobs {

// Inflated member blocks and rankings hold at most this many bytes; a bigger
// stream (a "zip bomb") is refused whole.
inline constexpr std::size_t kMaxInflated = 256 * 1024;
inline constexpr std::size_t kRankedCount = 10;

struct TreeValue {
  std::int32_t level = 0;
  std::vector<bool> flags;  // 16 a record, in record order
};
// Every 3-byte record, the last level winning; none when the length is not a
// whole number of records (the value is cut).
std::optional<TreeValue> readTree(std::string_view bytes);

struct Member {
  std::string hexId;
  std::int16_t rank = 0;
  std::int16_t lvl = 0;
  std::int32_t score = 0;
  std::int32_t fightCapacity = 0;
};
// The members of one zlib block, in order; none when the stream is damaged
// or too big. An entry cut short ends the list.
std::optional<std::vector<Member>> readMemberBlock(std::string_view zlibBytes);

struct FlowerRanking {
  std::vector<std::string> rankedHexIds;  // best first, at most kRankedCount
  std::vector<std::int32_t> counts;
  std::vector<std::string> remainderHexIds;
  std::int32_t ownPlace = 0;  // 1 to 10 ranked, 10 + k for remainder k, 0 absent
};
// The ranking of one push, the own place found by `ownId` (hex text, letter
// case ignored; its first occurrence counts); none when the stream is
// damaged or too big.
std::optional<FlowerRanking> readFlowerRanking(std::string_view zlibBytes, std::string_view ownId);

std::string hexText(std::string_view raw);
bool sameId(std::string_view a, std::string_view b);
// The platform form of a hex id (the platform adapter's analysisId).
std::string platformId(const std::string& hexId);

}  // namespace KnightBlobs
