#pragma once
// One ready warrior standing on the manor: the movie of its look (the tower
// movie of the asset id) loads at once; when it arrives the posture's clip,
// rasterised, plays with its gravity point on the shape's origin. A shape
// disposed before its movie arrives builds nothing; a movie that does not
// load leaves the shape empty.
#include <cstdint>
#include <memory>
#include <string>

#include "core/QXFigureAnimation.h"
#include "runtime/display/Group.h"

class WarriorShape : public runtime::display::Group {
 public:
  static constexpr const char* STAND_RIGHT = "s_br";

  // Call start() once the shape is owned by a shared_ptr.
  WarriorShape(std::int32_t assetId, std::string posture = STAND_RIGHT);
  void start();
  void dispose();

  std::int32_t assetId() const { return assetId_; }
  const std::shared_ptr<QXFigureAnimation>& animation() const { return animation_; }

 private:
  void build(const std::shared_ptr<void>& movie);

  std::int32_t assetId_;
  std::string posture_;
  bool disposed_ = false;
  std::shared_ptr<QXFigureAnimation> animation_;
};
