#pragma once
// A decoration (house, tree, rock) on a decoration cell: the clip of its
// theme's class, drawn at once, looping on the battle clock only when it has
// more than one frame. It takes no pointer input. Its offset is the point
// of the picture that stands on its cell's centre: the centre of a 2-to-1
// diamond as wide as the picture resting on its bottom edge,
// (w / 2, h - w / GRID_WIDTH / 2 * GRID_HEIGHT), (48, 96) for 96 x 120.
#include <string>

#include "battle/objects/QXSceneObject.h"

class QXDecorator : public QXSceneObject {
 public:
  static inline const std::string DECORATOR_NAME = "decorator";

  explicit QXDecorator(const std::string& sourceID);
  ~QXDecorator() override;

  void update(int tick) override;
  runtime::display::Point getOffsetPoint() const { return {offsetX, offsetY}; }
  // The offset point in the parent's coordinates, whatever the flag.
  const runtime::display::Point& getGravityPoint(bool global = false) override;
  const std::string& sourceID() const { return sourceID_; }

 protected:
  struct NoInitialize {};
  QXDecorator(const std::string& sourceID, NoInitialize) : sourceID_(sourceID) {}
  void initialize(const std::string& sourceID);
  // The offset from the displayed clip's size.
  void computeOffset(double width, double height);

  double offsetX = 0;
  double offsetY = 0;
  std::string sourceID_;

 private:
  runtime::display::Point gravityOut_;
};
