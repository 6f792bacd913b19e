/*
 * Opens leaves of a knight's tree for honour and builds the two flower ranking pushes. The tree
 * lives in the account state as three bytes; openLeaf unpacks them into a Tree, checks the leaf
 * against the price table, and packs the result back for both the state and the answer. The
 * rankings take another path: built-in players and the given accounts are merged, sorted and
 * written as bytes by rankingBytes, then compressed by pushOf.
 */
#include "tools/devserver/Knight.h"

#include <algorithm>
#include <cctype>

#include "network/QXDownwardProtocol.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/zlib.h"
#include "tools/devserver/ContentTable.h"

namespace amf = runtime::amf;
using contenttable::number;
using nlohmann::json;

namespace knight {

namespace {

// Players past this place are listed by id alone, without a count.
constexpr std::size_t kRanked = 10;

struct Tree {
  std::int32_t level = 0;
  std::uint16_t flags = 0;  // leaf 0 in the most significant bit
};

// A missing or short record means a tree at level 0 with no leaf open. The bytes 2, 0xC0, 0 mean
// level 2 with leaves 0 and 1 open.
Tree treeOf(const AccountState& state) {
  const json value = state.get("truthOfTree");
  if (!value.is_object() || !value.contains("$bytes") || value["$bytes"].size() < 3) return {};
  const json& b = value["$bytes"];
  return {static_cast<std::int8_t>(b[0].get<std::uint8_t>()),
          static_cast<std::uint16_t>((b[1].get<unsigned>() << 8) | b[2].get<unsigned>())};
}

// Must mirror treeOf: the level first, then the high and the low byte of the flags.
amf::Bytes bytesOf(const Tree& tree) {
  return {static_cast<std::uint8_t>(tree.level), static_cast<std::uint8_t>(tree.flags >> 8),
          static_cast<std::uint8_t>(tree.flags & 0xff)};
}

// INDEX must be 0 to 15, as it sets the shift count. openLeaf passes only indexes found in the
// price table, so that table has to keep to this range.
bool opened(const Tree& tree, std::int32_t index) { return (tree.flags >> (15 - index)) & 1u; }

HandlerAnswer openLeaf(AccountState& state, const KnightBook& book, const amf::Value& request) {
  const std::int32_t index = request["index"].toInt();
  Tree tree = treeOf(state);
  // Looking the index up in the price table first also rejects negative or oversized numbers from
  // the request before they reach a shift.
  const auto level = book.leafPrices.find(tree.level);
  if (level == book.leafPrices.end() || !level->second.count(index))
    return HandlerAnswer::refusal(LEAF_NOT_OPENABLE, "no leaf " + std::to_string(index) + " at tree level " +
                                                         std::to_string(tree.level));
  if (opened(tree, index)) return HandlerAnswer::refusal(LEAF_NOT_OPENABLE, "leaf already open");
  // Leaves open in index order, but gaps in the table are allowed, since only leaves that have a
  // price at this level must be open.
  for (const auto& [before, price] : level->second)
    if (before < index && !opened(tree, before))
      return HandlerAnswer::refusal(LEAF_NOT_OPENABLE, "leaf " + std::to_string(before) + " is not open yet");
  const std::int32_t honour = state.getInt("honourPoint");
  const std::int32_t price = level->second.at(index);
  if (honour < price) return HandlerAnswer::refusal(HONOUR_LACKING, "honour " + std::to_string(honour) + " < " + std::to_string(price));
  // Index 3 sets 0x8000 >> 3 = 0x1000, the bit that opened() tests for that leaf.
  tree.flags = static_cast<std::uint16_t>(tree.flags | (0x8000u >> index));
  bool all = true;
  for (const auto& [leaf, cost] : level->second) all = all && opened(tree, leaf);
  // The next level starts with all its leaves closed. At the top level the full flags stay, so a
  // further request is refused as already open.
  if (all && tree.level < book.topLevel) tree = {tree.level + 1, 0};
  state.set("honourPoint", honour - price);
  const amf::Bytes bytes = bytesOf(tree);
  state.set("truthOfTree", {{"$bytes", json(std::vector<std::uint8_t>(bytes.begin(), bytes.end()))}});
  return HandlerAnswer::answer(amf::Value::object(
      {{"result", 888}, {"honourPoint", honour - price}, {"truthOfTree", amf::Value::byteArray(bytes)}}));
}

// The id's bytes: hex digits two a byte, other text as it is.
std::string rawId(std::string hex) {
  // Text that is empty or holds any other character is used unchanged. The lambda takes unsigned
  // char because std::isxdigit is undefined for negative values.
  if (hex.empty() || !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) return hex;
  // Completes the first pair of digits: "abc" becomes "0abc" and then the two bytes 0x0a and 0xbc.
  if (hex.size() % 2 != 0) hex.insert(hex.begin(), '0');
  std::string raw;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) raw += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return raw;
}

// Appends four bytes with the high byte first: 300 gives 0, 0, 1, 44.
void putInt(std::string& out, std::int32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((static_cast<std::uint32_t>(v) >> shift) & 0xff);
}

amf::Value pushOf(std::vector<Flowers> players) {
  const std::string data = runtime::zlib::deflate(rankingBytes(std::move(players)));
  return amf::Value::object({{"result", 888}, {"data", amf::Value::byteArray(amf::Bytes(data.begin(), data.end()))}});
}

const std::vector<Flowers>& bots(bool lastWeek) {
  static const std::vector<Flowers> thisWeek{{"b0a1", 96}, {"b0a2", 81}, {"b0a3", 64}, {"b0a4", 40}};
  static const std::vector<Flowers> before{{"b0a3", 120}, {"b0a1", 77}, {"b0a5", 30}};
  return lastWeek ? before : thisWeek;
}

}  // namespace

KnightBook KnightBook::fromContent(const std::filesystem::path& content) {
  const std::filesystem::path base = content / "rsc/settings/base_data";
  KnightBook book;
  for (const auto& row : contenttable::readTable(base / "truth_of_tree.txt"))
    book.leafPrices[number(row, "lvl")][number(row, "index")] = number(row, "honour_point");
  // The highest level in the rank table limits how far openLeaf can raise a tree; with no rows it
  // stays 0.
  for (const auto& row : contenttable::readTable(base / "tree_rank.txt")) book.topLevel = std::max(book.topLevel, number(row, "lvl"));
  return book;
}

void addHandlers(HandlerTable& table, std::shared_ptr<const KnightBook> book) {
  table[QXUpwardProtocol::ADD_TREE_POINT] = [book](AccountState& state, const amf::Value& request) {
    return openLeaf(state, *book, request);
  };
}

std::string rankingBytes(std::vector<Flowers> players) {
  // Players with equal counts keep the order in which they were passed in.
  std::stable_sort(players.begin(), players.end(), [](const Flowers& a, const Flowers& b) { return a.count > b.count; });
  std::string out;
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (i == kRanked) break;
    const std::string id = rawId(players[i].id);
    // The id's length goes into a single byte, so a raw id must not exceed 255 bytes. A ranked
    // entry with a 2-byte id takes 1 + 2 + 4 + 4 = 11 bytes.
    out += static_cast<char>(id.size());
    out += id;
    putInt(out, players[i].count);
    putInt(out, 0);
  }
  // Written only when there are fewer than ten players; with ten or more, the unranked ids follow
  // the tenth entry directly.
  if (players.size() < kRanked) out += '\0';
  for (std::size_t i = kRanked; i < players.size(); ++i) {
    const std::string id = rawId(players[i].id);
    out += static_cast<char>(id.size());
    out += id;
  }
  return out;
}

std::vector<std::pair<std::int32_t, amf::Value>> rankingPushes(const std::vector<const AccountState*>& accounts) {
  std::vector<std::pair<std::int32_t, amf::Value>> pushes;
  for (const bool lastWeek : {false, true}) {
    // Works on a copy, so the accounts added below do not pile up in the static list.
    std::vector<Flowers> players = bots(lastWeek);
    for (const AccountState* account : accounts)
      players.push_back({account->userid(), account->getInt(lastWeek ? "lastWeekFlowers" : "flowers")});
    pushes.emplace_back(lastWeek ? QXDownwardProtocol::GET_LAST_WEEK_CLASS_FLOWER_RANK : QXDownwardProtocol::GET_CLASS_FLOWER_RANK,
                        pushOf(std::move(players)));
  }
  return pushes;
}

}  // namespace knight
