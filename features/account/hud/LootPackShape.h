#pragma once
// The animated loot pack on the manor: shown only when exactly five loots
// are decorated and all five belong to one package P (not 0). Its picture
// type comes from the formula "loot_package_assets_type" over the lowest
// star of the player's decorated loots of P; the class "MC_Package_" + P +
// type of the movie "PackageAnimation" plays with its gravity point on the
// shape's origin. No pack, or a disposed one, builds nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/QXFigureAnimation.h"
#include "features/items/QXLootInfo.h"
#include "runtime/display/Group.h"

class LootPackShape : public runtime::display::Group {
 public:
  static constexpr const char* MOVIE = "PackageAnimation";
  static constexpr std::size_t PACK_SIZE = 5;

  // The pack's class name, none without a pack. The two failures of the
  // star and the picture type are logged with their local messages.
  static std::optional<std::string> packClassName(const std::vector<QXLootInfo>& loots,
                                                  const std::vector<QXLootInfo>& decorated);

  // decorated: the player's decorated loots. Call start() once the shape is
  // owned by a shared_ptr.
  LootPackShape(std::vector<QXLootInfo> loots, const std::vector<QXLootInfo>& decorated);
  void start();
  void dispose();

  bool created() const { return className_.has_value(); }
  const std::optional<std::string>& className() const { return className_; }
  const std::shared_ptr<QXFigureAnimation>& animation() const { return animation_; }

 private:
  std::vector<QXLootInfo> loots_;
  std::optional<std::string> className_;
  bool disposed_ = false;
  std::shared_ptr<QXFigureAnimation> animation_;
};
