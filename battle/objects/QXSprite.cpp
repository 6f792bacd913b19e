/*
 * Computes the gravity, centre and head points afresh from the current size on each call and
 * stores the result in the slot whose reference it returns.
 */
#include "battle/objects/QXSprite.h"

#include <cmath>

#include "runtime/numbers.h"

using runtime::display::Point;

Point QXSprite::middle() const {
  // A width of 101.7 is cut to 101, halved to 50.5 and rounded down to 50.
  return {std::floor(runtime::cutInt32(pointWidth()) / 2.0), std::floor(runtime::cutInt32(pointHeight()) / 2.0)};
}

const Point& QXSprite::getGravityPoint(bool global) {
  const Point m = middle();
  return global ? keep(globalGravity_, {m.x + x(), m.y + y()}) : keep(gravity_, m);
}

const Point& QXSprite::getCenterPoint(bool global) {
  const Point m = middle();
  return global ? keep(globalCentre_, {m.x + x(), m.y + y()}) : keep(centre_, m);
}

const Point& QXSprite::getHeadPoint(bool global) {
  const Point m = middle();
  return global ? keep(globalHead_, {m.x + x(), y()}) : keep(head_, {m.x, 0});
}

void QXSprite::dispose() {
  gravity_ = globalGravity_ = centre_ = globalCentre_ = head_ = globalHead_ = {};
}
