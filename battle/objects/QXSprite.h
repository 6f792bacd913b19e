#pragma once
// The base display container of battle objects, scene layers and a few
// interface sprites. It answers three key points from its own measured size
// (halves taken on the whole-number part, rounded down): gravity and centre
// at the middle, head at the top middle; local points are in its own
// coordinates, global ones add its position. Each kind of point is one object
// overwritten by the next call: a caller that keeps a point copies it.
#include "runtime/display/Geometry.h"
#include "runtime/display/Group.h"

class QXSprite : public runtime::display::Group {
 public:
  ~QXSprite() override = default;

  virtual const runtime::display::Point& getGravityPoint(bool global = false);
  virtual const runtime::display::Point& getCenterPoint(bool global = false);
  virtual const runtime::display::Point& getHeadPoint(bool global = false);
  virtual void dispose();

  void reset(double x, double y) { setPosition(x, y); }
  void removeAllChildren() { removeChildren(); }
  bool invalid() const { return invalid_; }
  void setInvalid(bool v) { invalid_ = v; }

 protected:
  // The size the points are taken from; the measured size by default.
  virtual double pointWidth() const { return width(); }
  virtual double pointHeight() const { return height(); }
  // (width halved, height halved) on the whole-number parts.
  runtime::display::Point middle() const;
  const runtime::display::Point& keep(runtime::display::Point& slot, runtime::display::Point value) {
    slot = value;
    return slot;
  }

 private:
  bool invalid_ = false;
  runtime::display::Point gravity_, globalGravity_, centre_, globalCentre_, head_, globalHead_;
};
