/*
 * Holds one tutorial step as its table gives it, with small readers that turn the raw flag and
 * size columns into a bool or a Size.
 */
#pragma once
// One step of the in-battle tutorial.
#include <cstdint>
#include <optional>
#include <string>

#include "data/QXBaseTemplate.h"

class QXBattleGuideInfoTemplate : public QXBaseTemplate {
 public:
  std::int32_t id = 0;
  std::int32_t tollgate_id = 0;
  std::int32_t type = 0;
  std::optional<std::string> description;
  std::int32_t fail_go_back_id = 0;
  std::int32_t value_a = 0;
  std::int32_t value_b = 0;
  std::int32_t value_c = 0;
  // Unlike value_a to value_c this is text, because it can carry two numbers in one cell.
  std::optional<std::string> value_d;
  std::optional<std::string> arrow_direction;
  std::int32_t can_click = 0;
  std::int32_t strong_guide = 0;
  QX_COLUMNS(QXBattleGuideInfoTemplate, QXBaseTemplate, id, tollgate_id, type, description, fail_go_back_id, value_a,
             value_b, value_c, value_d, arrow_direction, can_click, strong_guide)

  struct Size {
    // The zero defaults are also the answer for an absent value_d, so a caller cannot tell that
    // case from "0;0".
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const Size&) const = default;
  };

  // Any nonzero cell counts as true, so 2 works like 1.
  bool canClick() const { return can_click != 0; }
  bool isStrongGuide() const { return strong_guide != 0; }
  // value_d "width;height"; a missing part reads 0.
  Size clickAreaWidthAndHeight() const;
};
