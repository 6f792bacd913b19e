#pragma once
// The loot store: the player's own loots and the loots of a friend whose
// manor is visited. Reading userLoots() orders the own list by quality, then
// type (both as numbers). addLoots stores each entry of an award list in the
// place of the loot with the same id or at the end, and announces the
// stored records together with USER_GET_LOOT.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/QXGlobaldef.h"
#include "features/items/QXLootInfo.h"
#include "runtime/amf/Value.h"

class QXLootInfoManager {
 public:
  using Loots = std::vector<QXLootInfo>;

  QXLootInfoManager() = default;

  static QXLootInfo parseLootInfo(const runtime::amf::Value& object) { return QXLootInfo::fromWire(object); }
  // The merged login reply's "loots" are appended to the own list.
  void onRecLoginLootInfo(const runtime::amf::Value& response);

  // Sorts the own list in place and returns it.
  const Loots& userLoots();
  void setUserLoots(Loots loots) {
    userLoots_ = std::move(loots);
    changed();
  }
  const Loots& friendLoots() const { return friendLoots_; }
  void setFriendLoots(Loots loots) { friendLoots_ = std::move(loots); }

  std::optional<QXLootInfo> getLootById(std::int32_t lootId) const;
  const QXLootInfo& addLoot(const QXLootInfo& loot);
  // A null entry is skipped: the loots after it are still stored and announced.
  void addLoots(const runtime::amf::Value& list);
  void removeLootById(std::int32_t lootId);

  Loots getDecoratedLoots(std::string_view scene = QXGlobaldef::SELF);
  Loots getUndecoratedLoots(std::string_view scene = QXGlobaldef::SELF);
  Loots getLootsByPackageId(std::string_view scene, std::int32_t packageId);

  // Counts every change of the own list, so that derived sums can be kept.
  std::uint64_t revision() const { return revision_; }

 private:
  void changed();
  const Loots& ofScene(std::string_view scene);

  Loots userLoots_;
  Loots friendLoots_;
  std::uint64_t revision_ = 0;
};
