/*
 * Builds named groups and filled rectangles for the display tests and plays a full mouse click on
 * a stage. Rectangles start at the node's own origin, so a node at (x, y) covers x..x+w and y..y+h
 * in its parent.
 */
#pragma once
// Small builders for display tests.
#include <memory>
#include <string>

#include "runtime/display/Group.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace displaytest {

using namespace runtime::display;

// A group named `name` at (x, y) with its own filled w x h rectangle.
inline std::shared_ptr<Group> box(const std::string& name, double x, double y, double w, double h,
                                  double alpha = 1) {
  auto g = std::make_shared<Group>();
  g->setName(name);
  g->setPosition(x, y);
  // alpha belongs to the fill, not to the node.
  g->graphics().beginFill(0x336699, alpha);
  g->graphics().drawRect(0, 0, w, h);
  g->graphics().endFill();
  return g;
}

inline std::shared_ptr<Shape> rectShape(const std::string& name, double x, double y, double w, double h,
                                        double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->setName(name);
  s->setPosition(x, y);
  s->graphics().beginFill(0xCC0000, alpha);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  return s;
}

inline std::shared_ptr<Group> group(const std::string& name, double x = 0, double y = 0) {
  auto g = std::make_shared<Group>();
  g->setName(name);
  g->setPosition(x, y);
  return g;
}

inline void click(Stage& stage, double x, double y) {
  // The move updates hover before the press. Press and release give a Click only if both find the
  // same node.
  stage.pointerMove(x, y);
  stage.pointerDown(x, y);
  stage.pointerUp(x, y);
}

}  // namespace displaytest
