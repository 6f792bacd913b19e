#pragma once
// What the interface framework reads and asks of the player's items, which
// the item feature (above this layer) owns: the wish points, the loots on the
// altar, the warehouse counts, and the enshrine request. The feature
// installs its implementation in QXUiContext at start-up.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One loot of the player with its altar slot.
struct QXAltarLoot {
  std::int32_t lootId = 0;
  std::int32_t pos = -1;  // altar slot 0 to 4, -1 while not enshrined
};

class IUiPlayerItems {
 public:
  static constexpr std::size_t ALTAR_SLOTS = 5;
  using AltarSlots = std::array<std::optional<QXAltarLoot>, ALTAR_SLOTS>;

  virtual ~IUiPlayerItems() = default;
  // The player's princess wish count.
  virtual std::int32_t princessWishCount() const = 0;
  // The player's loots whose pos is not -1.
  virtual std::vector<QXAltarLoot> getDecoratedLoots() const = 0;
  // Every loot of the player, enshrined or not (the loot tips colour a package by them).
  virtual std::vector<QXAltarLoot> getUserLoots() const = 0;
  // Sends the enshrine request with the slots in order (-1 for an empty one).
  virtual void decorateLoot(const AltarSlots& slots) = 0;
  // The count of the first warehouse stack of that item type and template
  // id; 0 when the player holds none (or the source keeps no warehouse).
  virtual std::int32_t firstStackNum(std::int32_t /*itemType*/, std::int32_t /*templateId*/) const { return 0; }
};
