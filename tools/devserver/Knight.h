#pragma once
// The dev server's knight-class answers from the account state, kept in the
// login's "honourPoint" and "truthOfTree" (a 3-byte tree record) so that a
// second login shows them. A leaf (20111 {index}) opens when the current
// level has it, it is not open yet, every leaf before it is open and the
// honour pays for it; the last leaf of a level takes the tree to the next
// level, as long as the rank table has one. After every login the flower
// rankings of this week (32505) and last week (32506) are pushed, zlib
// compressed, from the scenario's accounts (their login "flowers") and a few
// bots.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace knight {

// What the answers read of the content; empty without one.
struct KnightBook {
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> leafPrices;  // level -> leaf index -> honour
  std::int32_t topLevel = 0;

  // The content's truth-tree and rank tables; throws std::runtime_error when one cannot be read.
  static KnightBook fromContent(const std::filesystem::path& content);
};

void addHandlers(HandlerTable& table, std::shared_ptr<const KnightBook> book);

// One ranked player: id text (hex digits; an odd count gets a leading 0) and flowers.
struct Flowers {
  std::string id;
  std::int32_t count = 0;
};
// The inflated ranking: up to 10 ranked players best first, a 0 byte when
// fewer, then the other ids.
std::string rankingBytes(std::vector<Flowers> players);
// The two ranking pushes after a login, from the accounts' flower counts
// (this week: "flowers", last week: "lastWeekFlowers").
std::vector<std::pair<std::int32_t, runtime::amf::Value>> rankingPushes(const std::vector<const AccountState*>& accounts);

// Dev server only: shown as the error's number.
constexpr std::int32_t LEAF_NOT_OPENABLE = 2611;
constexpr std::int32_t HONOUR_LACKING = 2612;

}  // namespace knight
