/*
 * Draws awards by weighted odds, keeps them in two pools of row ids and moves them into the
 * warehouse. A wish is checked, paid, drawn and then either added to its pool or, with the die,
 * granted together with it; clearing grants the pool without a draw or a price. The live pools are
 * vectors in the account state, and storePools must follow each change so that their login form
 * agrees. Replies are built last, because they read the pools and balances as they then stand.
 */
#include "tools/devserver/WishPool.h"

#include <algorithm>
#include <string>

#include "network/QXUpwardProtocol.h"
#include "tools/devserver/ContentTable.h"
#include "tools/devserver/Grants.h"
#include "tools/devserver/WarriorRecords.h"

namespace amf = runtime::amf;
using contenttable::number;
using nlohmann::json;
using warriorrecords::intOf;
using warriorrecords::ok;

namespace wishpool {

namespace {

// The drop types that grant tells apart; it treats any other value as a card.
constexpr std::int32_t kLoot = 120, kPreference = 1, kSoul = 2;

// The first row wins if an id occurs twice. Callers skip an id without a row.
const WishRow* rowOf(const WishBook& book, std::int32_t id) {
  for (const WishRow& row : book.rows)
    if (row.id == id) return &row;
  return nullptr;
}

// One row by the pool's odds; null when no row can be drawn there.
const WishRow* drawRow(const WishBook& book, bool golden, const Draw& draw) {
  // Summed in 64 bits, so that many large 32-bit odds do not overflow.
  std::int64_t total = 0;
  // Negative odds count as 0, which keeps them from shifting the ranges of the other rows.
  const auto odds = [golden](const WishRow& row) { return std::max(0, golden ? row.goldenOdds : row.silveryOdds); };
  for (const WishRow& row : book.rows) total += odds(row);
  if (total <= 0) return nullptr;
  // Each row owns a range as wide as its odds. With odds 30, 0 and 70, a draw of 0.5 picks 50; the
  // first row leaves 20, the second cannot match, and 20 < 70 selects the third.
  auto pick = static_cast<std::int64_t>(draw() * static_cast<double>(total));
  for (const WishRow& row : book.rows) {
    if (pick < odds(row)) return &row;
    pick -= odds(row);
  }
  // Not reached while the draw stays below 1, since pick is then less than the total.
  return nullptr;
}

// Each award takes five bytes: type 1 with drop id 258 gives 1, 0, 0, 1, 2. Ids without a row add
// nothing.
amf::Value blob(const WishBook& book, const std::vector<std::int32_t>& ids) {
  amf::Bytes bytes;
  for (std::int32_t id : ids) {
    const WishRow* row = rowOf(book, id);
    if (row == nullptr) continue;
    const auto dropId = static_cast<std::uint32_t>(row->dropId);
    bytes.push_back(static_cast<std::uint8_t>(row->dropType));
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(dropId >> shift));
  }
  return amf::Value::byteArray(std::move(bytes));
}

// Wraps the same bytes in an object under "$bytes", since the account state holds JSON and not AMF
// values.
json blobJson(const WishBook& book, const std::vector<std::int32_t>& ids) {
  const amf::Value bytes = blob(book, ids);
  return json{{"$bytes", bytes.bytes()}};
}

using grants::Granted;
using grants::grantLoot;
using grants::grantStack;
using grants::kCardItem;
using grants::kPreferenceItem;
using grants::kSoulItem;

// Each of IDS into the warehouse, COUNT times.
void grant(AccountState& state, const WishBook& book, const std::vector<std::int32_t>& ids, std::int32_t count,
           Granted& out) {
  // Works on copies and starts with empty arrays where the account has no such lists yet.
  json stacks = state.get("items"), loots = state.get("loots");
  if (!stacks.is_array()) stacks = json::array();
  if (!loots.is_array()) loots = json::array();
  for (std::int32_t id : ids) {
    const WishRow* row = rowOf(book, id);
    if (row == nullptr) continue;
    if (row->dropType == kLoot) grantLoot(loots, row->dropId, count, out);
    else if (row->dropType == kPreference) grantStack(stacks, kPreferenceItem, row->dropId, count, out);
    else if (row->dropType == kSoul) grantStack(stacks, kSoulItem, row->dropId, count, out);
    else grantStack(stacks, kCardItem, row->dropId, count, out);
  }
  // Both lists are stored before returning, so a second call in the same wish builds on the first
  // one's result; out likewise gathers the changes of both.
  state.set("items", stacks);
  state.set("loots", loots);
}

// Call this after the pools have changed; it rewrites both, whichever one the request touched.
void storePools(AccountState& state, const WishBook& book) {
  state.set("wishPoolGolden", blobJson(book, state.wishGoldPool));
  state.set("wishPoolSilvery", blobJson(book, state.wishSilverPool));
}

// Encodes the pools as they are at the time of the call, so any clearing or adding must be done
// before.
amf::Value poolsReply(const AccountState& state, const WishBook& book, bool golden, bool dice, std::int32_t points,
                      const std::vector<std::int32_t>& drops, const Granted& granted) {
  return ok(amf::Value::object({{"isGolden", golden},
                                {"isDice", dice},
                                {"dicePoint", points},
                                {"dropData", blob(book, drops)},
                                {"wishPoolGolden", blob(book, state.wishGoldPool)},
                                {"wishPoolSilvery", blob(book, state.wishSilverPool)},
                                {"updateItems", granted.items},
                                {"updateLoots", granted.loots}}));
}

// Takes the wish's price; false (nothing taken) when the player cannot pay.
bool pay(AccountState& state, bool golden, bool bless) {
  const char* coinsKey = golden ? "wishPoolGoldenCount" : "wishPoolSilveryCount";
  const std::int32_t coins = state.getInt(coinsKey);
  const std::int32_t wanted = bless ? BLESS_COINS : 1;
  // Coins go first and money covers the rest. A bless with 7 gold coins uses all 7 and costs 3 *
  // 10 = 30 gold; a silver wish without a coin costs the flat 1000 silver.
  const std::int32_t used = std::min(coins, wanted);
  const char* moneyKey = golden ? "gold" : "silver";
  const std::int32_t price = golden ? (wanted - used) * GOLD_PER_COIN : (used < wanted ? SILVER_WISH_PRICE : 0);
  // Tested before either write, so a refusal takes no coins.
  if (state.getInt(moneyKey) < price) return false;
  state.set(coinsKey, coins - used);
  state.set(moneyKey, state.getInt(moneyKey) - price);
  return true;
}

HandlerAnswer wish(AccountState& state, const WishBook& book, const Draw& draw, const amf::Value& request) {
  const bool golden = request["isGolden"].toBool();
  const bool bless = request["isContinuous"].toBool();
  if (bless && !golden) return HandlerAnswer::refusal(NO_SUCH_WISH, "bless magic is a gold wish");
  // Asked before paying, so a pool in which no row has positive odds costs the player nothing.
  const bool drawable = std::any_of(book.rows.begin(), book.rows.end(), [golden](const WishRow& row) {
    return (golden ? row.goldenOdds : row.silveryOdds) > 0;
  });
  if (!drawable) return HandlerAnswer::refusal(NO_SUCH_WISH, "nothing to draw");
  if (!pay(state, golden, bless)) return HandlerAnswer::refusal(MEANS_SHORT, "the wish is not paid");
  // A reference into the account state: changes to it take effect there at once.
  std::vector<std::int32_t>& pool = golden ? state.wishGoldPool : state.wishSilverPool;
  std::vector<std::int32_t> drops;
  for (std::int32_t n = 0; n < (bless ? BLESS_COINS : 1); ++n)
    if (const WishRow* row = drawRow(book, golden, draw)) drops.push_back(row->id);
  // The new drops count towards the limit: with 11 awards lying in the pool one more makes 12 and
  // rolls the die, with 10 it does not.
  const bool dice = bless || pool.size() + drops.size() >= POOL_LIMIT;
  std::int32_t points = 1;
  Granted granted;
  if (dice) {
    // A draw of 0.5 gives 1 + 3 = 4 points, and the min caps the result at 6. The die uses the
    // draw after those of the awards, so changing that order changes what a seeded run yields.
    points = 1 + std::min(DIE_FACES - 1, static_cast<std::int32_t>(draw() * DIE_FACES));
    // Older awards are granted once and only the new drops are multiplied. The pool may be emptied
    // only after this, since grant reads it by reference.
    grant(state, book, pool, 1, granted);
    grant(state, book, drops, points, granted);
    pool.clear();
  } else {
    pool.insert(pool.end(), drops.begin(), drops.end());
  }
  // The score grows by the number of awards drawn, 1 or 10, whatever the die shows.
  state.set("wishScore", state.getInt("wishScore") + static_cast<std::int32_t>(drops.size()));
  storePools(state, book);
  amf::Value body = poolsReply(state, book, golden, dice, points, drops, granted);
  // Read back after payment and scoring, so the client gets the new balances.
  for (const char* key : {"wishScore", "silver", "gold", "wishPoolGoldenCount", "wishPoolSilveryCount"})
    body.set(key, state.getInt(key));
  return HandlerAnswer::answer(std::move(body));
}

// Both pools can be cleared at any fill above zero. The reply carries no die, a point value of 1
// and no drops.
HandlerAnswer clear(AccountState& state, const WishBook& book, const amf::Value& request) {
  const bool golden = request["isGolden"].toBool();
  std::vector<std::int32_t>& pool = golden ? state.wishGoldPool : state.wishSilverPool;
  if (pool.empty()) return HandlerAnswer::refusal(POOL_EMPTY, "the pool is empty");
  Granted granted;
  grant(state, book, pool, 1, granted);
  pool.clear();
  storePools(state, book);
  return HandlerAnswer::answer(poolsReply(state, book, golden, false, 1, {}, granted));
}

}  // namespace

WishBook WishBook::fromContent(const std::filesystem::path& content) {
  WishBook book;
  // File order matters: drawRow walks the rows in this order, so moving a row changes which award
  // a given draw selects.
  for (const auto& row : contenttable::readTable(content / "rsc/settings/base_data/wish_pool.txt"))
    book.rows.push_back({number(row, "id"), number(row, "drop_type"), number(row, "drop_id"),
                         number(row, "golden_odds"), number(row, "silvery_odds")});
  return book;
}

// Both handlers share one book, which must not be null because each request dereferences it. Only
// wishing needs the draw source.
void addHandlers(HandlerTable& table, std::shared_ptr<const WishBook> book, Draw draw) {
  table[QXUpwardProtocol::WISH] = [book, draw](AccountState& state, const amf::Value& request) {
    return wish(state, *book, draw, request);
  };
  table[QXUpwardProtocol::CLEAR_WISH_POOL] = [book](AccountState& state, const amf::Value& request) {
    return clear(state, *book, request);
  };
}

}  // namespace wishpool
