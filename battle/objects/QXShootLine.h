#pragma once
// A tower's continuous line shot: copies of a short line clip stacked down a
// strip, shown through a mask as tall as the distance, the strip turned so
// that its downward direction points from the shooter to the target.
//
// Built once per tower (length: its range then); the scene puts it on its
// beam layer and calls `lineTo` and `update` on each tick it is drawn. The
// line clip's "mc_startPoint" and "mc_endPoint" give the segment height (their
// vertical distance); a segment of 0, or a length of 0, makes no tiles. An
// end clip stands at the shooter's end, a start clip at the target's end; each
// is optional and advances two frames per `update`, the tiles one.
#include <memory>
#include <vector>

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/QXSprite.h"
#include "runtime/display/Shape.h"

class QXShootLine : public QXSprite {
 public:
  QXShootLine(std::shared_ptr<BitmapClip> lineClip, std::int32_t length);

  void setShootLineEndAnimation(std::shared_ptr<BaseAnimation> animation);
  void setShootLineStartAnimation(std::shared_ptr<BaseAnimation> animation);
  void lineTo(runtime::display::Point from, runtime::display::Point to);
  void update(int tick);

  // The turn last given (before the display folds it into -180..180).
  std::int32_t angle() const { return angle_; }
  std::size_t tileCount() const { return tiles_.size(); }
  const runtime::display::Group& strip() const { return *strip_; }
  const runtime::display::Shape& lineMask() const { return *mask_; }
  double maskHeight() const { return maskHeight_; }

  void dispose() override;

 private:
  void replace(std::shared_ptr<BaseAnimation>& slot, std::shared_ptr<BaseAnimation> animation);
  // "mc_gravityPoint" of the clip, or its middle without one.
  static runtime::display::Point gravityOf(BaseAnimation& animation);
  void drawMask(double height);

  std::shared_ptr<BitmapClip> clip_;
  runtime::display::Point start_, end_;
  std::shared_ptr<runtime::display::Group> strip_;
  std::shared_ptr<runtime::display::Shape> mask_;
  std::vector<std::shared_ptr<BaseAnimation>> tiles_;
  std::shared_ptr<BaseAnimation> endClip_, startClip_;
  std::int32_t angle_ = 0;
  double maskHeight_ = 0;
};
