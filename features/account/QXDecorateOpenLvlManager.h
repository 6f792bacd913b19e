#pragma once
// The manor levels at which decoration slots open; five lists, empty until
// the account's login fill computes them.
#include <cstdint>
#include <vector>

class QXDecorateOpenLvlManager {
 public:
  // The registry of the current context; null until init().
  static QXDecorateOpenLvlManager* instance();
  // Makes it once; a later call keeps the existing one.
  static void init();

  std::vector<std::int32_t> cityOpenLvls;
  std::vector<std::int32_t> orchardOpenLvls;
  std::vector<std::int32_t> lootOpenLvls;
  std::vector<std::int32_t> trainOpenLvls;
  std::vector<std::int32_t> castleOpenLvls;
};
