#pragma once
// The head icon over an ordinary monster whose row names one: a 32 x 32
// transparent holder showing the "defaultImages" picture of the icon id,
// fitted into the box. Takes no pointer input; a missing picture leaves the
// holder empty.
#include <cstdint>

#include "runtime/display/Group.h"

class HeadIconBox final : public runtime::display::Group {
 public:
  static constexpr double SIZE = 32;
  explicit HeadIconBox(std::int32_t iconId);
};
