/*
 * Reads packed binary blocks of ids, counts and flags into plain structures. Member and ranking
 * blocks are inflated first and then walked by Reader, while a tree block is read as it comes. A
 * block that cannot be inflated, or a tree of the wrong size, gives no result; a list cut short
 * keeps the rows read before the cut. Ids leave as lowercase hex, and sameId compares them in that
 * form.
 */
#include "features/adventure/KnightBlobs.h"

#include "platform/QXBasePlatform.h"
#include "runtime/zlib.h"

namespace KnightBlobs {
namespace {

// A bounded big-endian reader over inflated bytes.
class Reader {
 public:
  // Keeps only a view, so the bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  std::size_t left() const { return bytes_.size() - at_; }
  bool has(std::size_t n) const { return left() >= n; }
  // Does no bounds check, nor do peekLength, int16 and int32: the caller asks has() first.
  std::uint8_t byte() { return static_cast<std::uint8_t>(bytes_[at_++]); }
  std::int8_t peekLength() const { return static_cast<std::int8_t>(bytes_[at_]); }
  std::int16_t int16() { return static_cast<std::int16_t>(unsignedOf(2)); }
  std::int32_t int32() { return static_cast<std::int32_t>(unsignedOf(4)); }
  std::string_view take(std::size_t n) {
    const std::string_view out = bytes_.substr(at_, n);
    at_ += n;
    return out;
  }
  // The id after a signed length byte; none when the byte is 0 or less or
  // the id runs past the end (the data ends there).
  std::optional<std::string> id() {
    if (!has(1)) return std::nullopt;
    const auto length = static_cast<std::int8_t>(byte());
    if (length <= 0 || !has(static_cast<std::size_t>(length))) return std::nullopt;
    return hexText(take(static_cast<std::size_t>(length)));
  }

 private:
  std::uint32_t unsignedOf(int width) {
    std::uint32_t v = 0;
    // The first byte ends up highest: bytes 1 and 2 give 1 * 256 + 2 = 258.
    for (int i = 0; i < width; ++i) v = (v << 8) | byte();
    return v;
  }
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::optional<std::string> inflated(std::string_view zlibBytes) {
  try {
    // The limit keeps a small block from inflating without bound.
    return runtime::zlib::inflate(zlibBytes, kMaxInflated);
  } catch (const runtime::zlib::Error&) {
    return std::nullopt;
  }
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string hexText(std::string_view raw) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(raw.size() * 2);
  for (const char c : raw) {
    const auto b = static_cast<std::uint8_t>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 0xf];
  }
  return out;
}

std::string platformId(const std::string& hexId) {
  const auto platform = QXBasePlatform::getCurrPlatform();
  // With no current platform the hex id is returned unchanged.
  return platform ? platform->analysisId(hexId) : hexId;
}

bool sameId(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

std::optional<TreeValue> readTree(std::string_view bytes) {
  // Records are three bytes each, so any other size is refused whole. Empty input passes and gives
  // a tree without flags.
  if (bytes.size() % 3 != 0) return std::nullopt;
  Reader in(bytes);
  TreeValue tree;
  while (in.has(3)) {
    // Each record overwrites the level, so the last one stands, while the flags of all records are
    // joined in order.
    tree.level = static_cast<std::int8_t>(in.byte());
    const unsigned bits = (static_cast<unsigned>(in.byte()) << 8) | in.byte();
    for (int k = 15; k >= 0; --k) tree.flags.push_back(((bits >> k) & 1u) != 0);
  }
  return tree;
}

std::optional<std::vector<Member>> readMemberBlock(std::string_view zlibBytes) {
  const auto bytes = inflated(zlibBytes);
  if (!bytes) return std::nullopt;
  Reader in(*bytes);
  std::vector<Member> members;
  while (auto id = in.id()) {
    // The fixed part of a row is 2 + 2 + 4 + 4 = 12 bytes. A row without all of it is dropped, and
    // the rows before it are kept.
    if (!in.has(12)) break;
    Member m;
    m.hexId = std::move(*id);
    m.rank = in.int16();
    m.lvl = in.int16();
    m.score = in.int32();
    m.fightCapacity = in.int32();
    members.push_back(std::move(m));
  }
  return members;
}

std::optional<FlowerRanking> readFlowerRanking(std::string_view zlibBytes, std::string_view ownId) {
  const auto bytes = inflated(zlibBytes);
  if (!bytes) return std::nullopt;
  Reader in(*bytes);
  FlowerRanking ranking;
  bool ended = false;
  // A full ranked part ends here without taking a closing byte, so the remainder is read from the
  // very next byte.
  while (ranking.rankedHexIds.size() < kRankedCount && in.has(1)) {
    if (in.peekLength() <= 0) {  // a zero byte closes the ranked part
      in.byte();
      break;
    }
    auto id = in.id();
    if (!id || !in.has(8)) {
      // Without this the loop below would take the leftover bytes of a broken row for further ids.
      ended = true;  // an id or counts cut short: the data ends
      break;
    }
    const std::int32_t count = in.int32();
    in.int32();  // a second value, not used
    // Compared before the move below empties the id. The row is not yet in the list, hence the +
    // 1; place 0 means not found, and the first match stands.
    if (ranking.ownPlace == 0 && sameId(*id, ownId))
      ranking.ownPlace = static_cast<std::int32_t>(ranking.rankedHexIds.size()) + 1;
    ranking.rankedHexIds.push_back(std::move(*id));
    ranking.counts.push_back(count);
  }
  while (!ended && in.has(1)) {
    auto id = in.id();
    if (!id) break;
    ranking.remainderHexIds.push_back(std::move(*id));
    // Here the id is already in the list, so its size counts it: the third remainder id gets place
    // 10 + 3 = 13, even when fewer than ten were ranked.
    if (ranking.ownPlace == 0 && sameId(ranking.remainderHexIds.back(), ownId))
      ranking.ownPlace = 10 + static_cast<std::int32_t>(ranking.remainderHexIds.size());
  }
  return ranking;
}

}  // namespace KnightBlobs
