#pragma once
// The depth strips of the battle objects: a container split into horizontal
// strips `longitude` pixels high, from the top of the map (strip 0, at the
// back) to the bottom (in front). Every object is filed into the strip of its
// gravity point's y, which orders both the drawing and the towers' target
// search, so the filing rules are simulation state and stay exactly these:
//   - add (object, y): y 0 means "no y": the object's gravity point in the
//     scene gives it. Filing into the strip the object already lies in changes
//     nothing (it keeps its place); into another strip puts it in front of
//     everything there.
//   - Objects are filed only when added and when something calls add again
//     (a walking monster every third tick it moved vertically; a moving
//     summons; any mover just before it is removed).
//   - remove takes the object out of the strip of its current y; an object
//     found elsewhere (it moved and was not filed again) is taken out of the
//     strip it lies in.
// A container under 10 pixels high still has one strip, so nothing is lost;
// after dispose, add and remove do nothing.
// Neither the container nor its strips take pointer input; the objects do.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Group.h"

class QXSceneObjectContainer : public runtime::display::Group {
 public:
  // The gravity point's y of an object in the scene's coordinates, and how an
  // object is ended at dispose. The battle objects give their own; by default
  // the gravity point is the child "mc_gravityPoint" and dispose only unlinks.
  struct ObjectHooks {
    std::function<double(const runtime::display::Node&)> gravityY;
    std::function<void(runtime::display::Node&)> dispose;
  };

  static constexpr std::int32_t DEFAULT_LONGITUDE = 10;
  static constexpr double DEFAULT_HEIGHT = 1400;
  static constexpr const char* GRAVITY_POINT = "mc_gravityPoint";
  // Room every strip has from the start (a pointer pair each, never touched
  // until used): walkers turning between rows queue through the strips of
  // the turn, a few dozen at a time in a crowd of thousands, and a strip's
  // growth would otherwise allocate in the middle of a battle.
  static constexpr std::size_t STRIP_ROOM = 64;

  explicit QXSceneObjectContainer(double height, std::int32_t longitude = DEFAULT_LONGITUDE,
                                  ObjectHooks hooks = {});
  // The height the scene gives for a map picture: the map between its top
  // (150) and bottom (50) paddings; a map of 200 or less gives the default.
  static double heightForMap(double mapHeight) { return mapHeight - MAP_PADDING_TOP - MAP_PADDING_BOTTOM; }
  static constexpr double MAP_PADDING_TOP = 150;
  static constexpr double MAP_PADDING_BOTTOM = 50;

  std::int32_t longitude() const { return longitude_; }
  std::size_t stripCount() const { return strips_.size(); }
  // Strip i (0 at the back), or null past the last.
  runtime::display::Group* strip(std::size_t index) const;

  // The strip of a y in the scene's coordinates (null once disposed).
  runtime::display::Group* getLongitudeSprite(double y) const;
  // Index of that strip.
  std::size_t stripIndexOf(double y) const;

  void add(const std::shared_ptr<runtime::display::Node>& object, double y = 0);
  void remove(const runtime::display::Node& object);

  // Whether the object lies in one of the strips now.
  bool holds(const runtime::display::Node& object) const {
    return object.parent() != nullptr && object.parent()->parent() == this;
  }

  // Ends every object of every strip (each strip's objects listed first),
  // then the strips, and empties the container.
  void dispose();

 private:
  double gravityYOf(const runtime::display::Node& object) const;

  std::int32_t longitude_;
  ObjectHooks hooks_;
  std::vector<std::shared_ptr<runtime::display::Group>> strips_;
};
