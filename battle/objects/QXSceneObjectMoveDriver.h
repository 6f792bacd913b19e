#pragma once
// Walks one battle object along a road of map cells in battle time.
//
// A road lists its cells from the end cell (index 0) to the start cell (the
// last index). Progress along a segment counts from the tick of the previous
// arrival, times the speed, and is applied as whole-pixel steps on each
// screen axis, so every client puts the object on the same pixel at the same
// tick. Five things hold the object (stop, petrified, compulsory stop, skill
// clip, a barricade cell); a held tick moves the segment's start tick one tick
// later, so holds add no walking time. Going back walks up the road to the
// start cell and stays; the centre walk (the scene's gathering) draws the
// object towards the road's centre cell and stays there.
//
// The mover reads the map through `World` and the object it walks through
// `Walker`, so it runs headless (tests, benchmarks) exactly as in a scene; the
// object is called directly, without a callable between. It never reads wall time: `step`
// takes the battle tick. `startMoveSceneObject` makes the mover a task of the
// battle clock that calls `step` with the clock's tick on every tick after
// the one it started in, as a one-tick timer would, without a timer and a
// callable between the clock and the step.
//
// Callbacks: frame (direction) on every step unless petrified, arrival in a
// cell, end of the road (after the arrival in the end cell; then the timer is
// destroyed, the frame and end callbacks dropped and the road let go). Each
// goes to the function set for it, or else to the walker's own handler
// (`walkFrame`, `walkArrived`, `walkEnded`; by default nothing), so that an
// object that walks itself is called directly on every step.
//
// Layout: what a steady step reads and writes sits together in the mover's
// first 128 bytes; the map, the segment's end points and the callables, read
// at a segment's start or end, come after. (Aligning the mover to a line
// lowered simulated misses but ran slower here: the allocations spread out.)
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/scene/MonsterRoad.h"
#include "core/ITimerTick.h"
#include "runtime/display/Geometry.h"

class QXGrid;
class QXProxyTimerManager;

class QXSceneObjectMoveDriver final : public ITimerTick {
 public:
  using Point = runtime::display::Point;
  static constexpr int MOVE_DIRECTION_NORTHEAST = 1;
  static constexpr int MOVE_DIRECTION_SOUTHEAST = 2;
  static constexpr int MOVE_DIRECTION_NORTHWEST = 3;
  static constexpr int MOVE_DIRECTION_SOUTHWEST = 4;
  static constexpr int TICK_MS = 40;
  static constexpr double MAP_PADDING_TOP = 150;
  static constexpr double HALF_GRID_HEIGHT = 12;

  // What the mover reads of the map, once per segment.
  struct World {
    // Layout point of the cell in the map (raised cells included; may be empty: the origin).
    std::function<Point(GridPos)> layoutPoint;
    double sceneWidth = 0;
    // The map cell (null off the map; may be empty: no cells).
    std::function<const QXGrid*(GridPos)> gridAt;
    // Whether the scene draws monsters to the centre now (may be empty: never).
    std::function<bool()> moveToCenter;
  };

  // The object walked. It outlives the mover's steps (a monster owns its mover).
  class Walker {
   public:
    // The object's local gravity point for the clip and flip it shows now.
    virtual Point walkGravityPoint() = 0;
    // Writes the logic position into the object, on every step.
    virtual void walkPlace(double x, double y) = 0;
    // Files the object again into the scene's depth order.
    virtual void walkRefile() = 0;
    // What no function is set for: the frame of a step, the arrival in a cell, the end of the road.
    virtual void walkFrame(int /*direction*/) {}
    virtual void walkArrived() {}
    virtual void walkEnded() {}

   protected:
    ~Walker() = default;
  };

  QXSceneObjectMoveDriver(Walker& walker, World world, double speed, std::shared_ptr<const MonsterRoad> road,
                          std::int32_t startIndex);
  ~QXSceneObjectMoveDriver() override;
  QXSceneObjectMoveDriver(const QXSceneObjectMoveDriver&) = delete;
  QXSceneObjectMoveDriver& operator=(const QXSceneObjectMoveDriver&) = delete;

  // Registers on `clock` once; the first step comes next tick.
  void startMoveSceneObject(QXProxyTimerManager& clock);
  void stopMoveSceneObject();
  bool isMoving() const { return clock_ != nullptr; }
  // The clock's visit: a step at its tick, once per tick it has moved on to.
  void update(int tick) override;

  // One step at battle tick t.
  void step(std::int32_t t);

  void setStopMove(bool v) { setHold(HOLD_STOP, v); }
  bool isStopMove() const { return holds_ & HOLD_STOP; }
  void setPetrifaction(bool v) { setHold(HOLD_PETRIFIED, v); }
  bool isPetrifaction() const { return holds_ & HOLD_PETRIFIED; }
  void setCompulsoryStopMove(bool v) { setHold(HOLD_COMPULSORY, v); }
  bool isCompulsoryStopMove() const { return holds_ & HOLD_COMPULSORY; }
  void setStopForActiveSkill(bool v) { setHold(HOLD_SKILL_CLIP, v); }
  void setGoBack(bool v) { goBack_ = v; }
  bool isGoBack() const { return goBack_; }
  void setSpeed(double speed) { speed_ = speed < 0 ? 0 : speed; }
  double speed() const { return speed_; }

  double getMoveDistance() const { return moveDistance_; }
  double getLogicX() const { return logicX_; }
  double getLogicY() const { return logicY_; }
  void setLogicX(double v) { logicX_ = v; }
  void setLogicY(double v) { logicY_ = v; }
  const QXGrid* getCurrentGrid() const { return currentGrid_; }
  // The map cell at a position (null off the map or without a map).
  const QXGrid* gridAt(GridPos pos) const { return world_.gridAt ? world_.gridAt(pos) : nullptr; }
  // The road cell of `currentGrid` (valid after the first step).
  GridPos getCurrentPos() const { return currentPos_; }
  std::int32_t getRoadPathIndex() const { return roadPathIndex_; }
  void setRoadPathIndex(std::int32_t index) { roadPathIndex_ = index; }
  int getCurrentMoveDirection() const { return currentMoveDirection_; }
  const std::shared_ptr<const MonsterRoad>& roadPath() const { return roadPath_; }

  void setPlayFrameFun(std::function<void(int)> fn) {
    onPlayFrame_ = std::move(fn);
    hasPlayFrameFun_ = static_cast<bool>(onPlayFrame_);
  }
  void setMoveEndFun(std::function<void()> fn) { onMoveEnd_ = std::move(fn); }
  void setSceneObjectArriveInGridFun(std::function<void()> fn) { onArrive_ = std::move(fn); }

  // Stops the timer and drops the road, points, cells and callbacks: the walker hears nothing more.
  void dispose();

 private:
  // The four holds of the object itself, one bit each (a barricade cell holds it too).
  static constexpr std::uint8_t HOLD_STOP = 1, HOLD_PETRIFIED = 2, HOLD_COMPULSORY = 4, HOLD_SKILL_CLIP = 8;
  void setHold(std::uint8_t hold, bool v) { holds_ = static_cast<std::uint8_t>(v ? holds_ | hold : holds_ & ~hold); }
  Point cellPoint(const RoadNode& node) const;
  // The cell walked to becomes `node`'s; the one before becomes the last.
  void enterCell(const RoadNode& node);
  void beginSegment();
  // Kept out of the steady step: the placing step, and the arrival at a segment's end.
  [[gnu::noinline]] void place();
  [[gnu::noinline]] void arrive(std::int32_t t);
  // The direction from the last cell to the current one (kept when they are the same).
  void updateDirection();
  // One axis of the segment (its length, and whether it runs to smaller
  // coordinates): the whole-pixel step, with the progress updated.
  static double axisStep(double distance, double length, bool backwards, double& done);

  // Where the walk stands: before the placing step, between segments, along
  // one (from lastMovePoint to currentMovePoint), or over (the end of the
  // road or a dispose: the road is let go).
  enum class Phase : std::uint8_t { Unplaced, Between, InSegment, Over };

  // Read or written by every steady step: with the task's own fields, the first 128 bytes.
  Walker& walker_;
  double speed_ = 0;
  double logicX_ = 0, logicY_ = 0;
  std::int32_t lastTick_ = 0;
  int lastVisitTick_ = 0;  // the clock's tick at the start or the last step it ran
  Point alreadMovedOffset_{};
  // Of the segment under way: the length on each axis, and its sense.
  Point segmentLength_{};
  double moveDistance_ = 0;
  const QXGrid* currentGrid_ = nullptr;
  std::int32_t roadPathIndex_ = 0;
  std::int8_t currentMoveDirection_ = 0;
  std::uint8_t holds_ = 0;
  bool backwardsX_ = false, backwardsY_ = false;
  Phase phase_ = Phase::Unplaced;
  bool hasPlayFrameFun_ = false;  // whether onPlayFrame_ holds a function (kept by setPlayFrameFun)
  // Read at a segment's start or end.
  std::shared_ptr<const MonsterRoad> roadPath_;
  Point lastMovePoint_{};
  Point currentMovePoint_{};
  GridPos currentPos_{}, lastPos_{};
  const QXGrid* lastGrid_ = nullptr;
  bool hasCurrent_ = false, hasLast_ = false;
  bool goBack_ = false;
  std::int32_t nearestCenterRoadIndex_ = -1;
  QXProxyTimerManager* clock_ = nullptr;
  World world_;
  std::function<void(int)> onPlayFrame_;
  std::function<void()> onMoveEnd_;
  std::function<void()> onArrive_;
};
