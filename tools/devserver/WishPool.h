#pragma once
// The dev server's wish pool (20097 wishes, 20098 clearing) from the account
// state. Each wish draws awards by the pool's odds of "wish_pool.txt" with
// the server's seeded draws into the gold or the silver pool, where they lie
// until the player clears the pool into the warehouse. A wish is paid with a
// vow coin of its pool or, without one, 10 gold (gold pool) or
// SILVER_WISH_PRICE silver; bless magic takes BLESS_COINS gold coins (each
// missing coin at 10 gold) and draws that many awards into the gold pool.
//
// A princess wish: bless magic always, and a plain wish whose draw fills its
// pool to POOL_LIMIT. Its die shows 1 to DIE_FACES; the pool before the wish
// goes to the warehouse once each and the wish's draw times the points, and
// the pool is empty afterwards. Pools are kept for the run and written into
// the login's "wishPoolGolden" and "wishPoolSilvery" (kind byte, id as four
// big-endian bytes, per award) with the coin counts, so a second login shows
// them. Items go to the warehouse stacks ("items"), loots to "loots".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "tools/devserver/HandlerTable.h"

namespace wishpool {

struct WishRow {
  std::int32_t id = 0;
  std::int32_t dropType = 0;
  std::int32_t dropId = 0;
  std::int32_t goldenOdds = 0;
  std::int32_t silveryOdds = 0;
};

struct WishBook {
  std::vector<WishRow> rows;  // file order
  // Throws std::runtime_error when the table cannot be read.
  static WishBook fromContent(const std::filesystem::path& content);
};

using Draw = std::function<double()>;  // uniform in [0, 1)
void addHandlers(HandlerTable& table, std::shared_ptr<const WishBook> book, Draw draw);

// As the content's formulas say: "wish_silver_coin_cost", "wish_gold_coin_cost".
constexpr std::int32_t SILVER_WISH_PRICE = 1000;
constexpr std::int32_t BLESS_COINS = 10;
constexpr std::int32_t GOLD_PER_COIN = 10;
constexpr std::size_t POOL_LIMIT = 12;
constexpr std::int32_t DIE_FACES = 6;
// Dev server only: shown as the error's number.
constexpr std::int32_t MEANS_SHORT = 2911;
constexpr std::int32_t POOL_EMPTY = 2912;
constexpr std::int32_t NO_SUCH_WISH = 2913;

}  // namespace wishpool
