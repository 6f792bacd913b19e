#pragma once
// The player's wish pool: wish coins of both pools, the awards lying in each
// pool, what the last wish dropped and, for princess wishes (the die), what
// was moved to the warehouse, gathered until the wish-pool screen empties it.
#include <cstdint>
#include <memory>
#include <vector>

class QXPoolVowAwardTemplate;

struct QXVowPoolAwardInfo {
  using Rows = std::vector<std::shared_ptr<QXPoolVowAwardTemplate>>;

  std::int32_t vowGold = 0;
  std::int32_t vowSilver = 0;
  Rows goldAwardItems;
  Rows silverAwardItems;
  Rows dropItems;
  Rows lastDropItems;
  Rows lastGoldAwardItems;
  Rows lastSilverAwardItems;
  // The die points of the last wish; 1 before any.
  std::int32_t princessWishCount = 1;
  bool isPrincessWish = false;
  bool isGoldenWish = false;
};
