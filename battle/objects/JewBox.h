#pragma once
// The treasure-box badge over a box monster: the asset clip of its box type
// ("common.boxGold", "common.boxSilver", "common.boxCopper") from the
// battle's class space, taking no pointer input. Other types, or a space
// without the clip, give an empty badge.
#include <memory>

#include "runtime/display/Group.h"

class JewBox final : public runtime::display::Group {
 public:
  explicit JewBox(int boxType);
  // The class name of a box type's clip (empty for types without a badge).
  static const char* className(int boxType);
  const std::shared_ptr<runtime::display::Node>& clip() const { return clip_; }

 private:
  std::shared_ptr<runtime::display::Node> clip_;
};
