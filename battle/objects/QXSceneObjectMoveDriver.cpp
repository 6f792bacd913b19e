/*
 * Turns battle ticks into positions for one walker. The clock calls update, which hands a new tick
 * to step; step places the object the first time, opens a segment with beginSegment when none is
 * under way, moves both axes with axisStep, and calls arrive once both are done. phase_ selects
 * among these, while lastTick_ and alreadMovedOffset_ carry the time origin and the progress from
 * one step to the next.
 */
#include "battle/objects/QXSceneObjectMoveDriver.h"

#include <cmath>

#include "battle/scene/QXGrid.h"
#include "core/QXProxyTimerManager.h"

namespace {
constexpr double kStep = 26;  // one road step: sqrt((48 * 48 + 24 * 24) / 4) cut to a whole number
}

// phase_ is declared before roadPath_, so it tests road before road is moved away; the members
// must keep that order. Without a road the mover starts in Phase::Over and step does nothing.
// startIndex is not checked here, and place reads the road at it.
QXSceneObjectMoveDriver::QXSceneObjectMoveDriver(Walker& walker, World world, double speed,
                                                 std::shared_ptr<const MonsterRoad> road, std::int32_t startIndex)
    : walker_(walker),
      roadPathIndex_(startIndex),
      phase_(road ? Phase::Unplaced : Phase::Over),
      roadPath_(std::move(road)),
      world_(std::move(world)) {
  setSpeed(speed);
}

QXSceneObjectMoveDriver::~QXSceneObjectMoveDriver() { stopMoveSceneObject(); }

void QXSceneObjectMoveDriver::startMoveSceneObject(QXProxyTimerManager& clock) {
  if (clock_) return;
  clock_ = &clock;
  lastVisitTick_ = clock.getCurrentTick();
  clock.addTask(*this);
  // Nothing to do in the tick it starts in: the clock passes it over until the next.
  clock.setTaskWake(*this, std::int64_t{lastVisitTick_} + 1);
}

void QXSceneObjectMoveDriver::stopMoveSceneObject() {
  if (!clock_) return;
  clock_->removeTask(*this);
  clock_ = nullptr;
}

void QXSceneObjectMoveDriver::update(int tick) {
  // A clock set back to an earlier tick waits until it passes the last one again.
  if (tick - lastVisitTick_ < 1) return;
  lastVisitTick_ = tick;
  step(tick);
}

// Puts the walker's gravity point, not its corner, on the cell. With a scene 1000 wide, a layout
// point (48, 24) and a gravity point (20, 30) the result is (528, 156).
QXSceneObjectMoveDriver::Point QXSceneObjectMoveDriver::cellPoint(const RoadNode& node) const {
  const Point layout = world_.layoutPoint ? world_.layoutPoint(node.pos) : Point{};
  const Point g = walker_.walkGravityPoint();
  return {world_.sceneWidth / 2 + layout.x - g.x, MAP_PADDING_TOP + HALF_GRID_HEIGHT + layout.y - g.y};
}

void QXSceneObjectMoveDriver::enterCell(const RoadNode& node) {
  lastGrid_ = currentGrid_;
  lastPos_ = currentPos_;
  hasLast_ = hasCurrent_;
  currentPos_ = node.pos;
  hasCurrent_ = true;
  currentGrid_ = gridAt(node.pos);
  updateDirection();
}

void QXSceneObjectMoveDriver::beginSegment() {
  const auto last = static_cast<std::int32_t>(roadPath_->size()) - 1;
  std::int32_t target;
  if (world_.moveToCenter && world_.moveToCenter()) {
    if (nearestCenterRoadIndex_ < 0) {
      nearestCenterRoadIndex_ = 0;
      for (std::int32_t i = 0; i <= last; ++i)
        if ((*roadPath_)[i].nearestCenterRoad) {
          nearestCenterRoadIndex_ = i;
          break;
        }
    }
    if (roadPathIndex_ > nearestCenterRoadIndex_) --roadPathIndex_;
    else if (roadPathIndex_ < nearestCenterRoadIndex_) ++roadPathIndex_;
    target = roadPathIndex_;
  } else if (goBack_) {
    roadPathIndex_ = std::min(roadPathIndex_ + 1, last);
    target = roadPathIndex_;
  } else {
    // The index is left one below the target. On a road of five cells started at 4, place enters 4
    // and leaves 3, the next segment walks to 3 and leaves 2, and the segment to cell 0 leaves -1,
    // which arrive takes as the end.
    target = roadPathIndex_--;
  }
  const RoadNode& node = (*roadPath_)[target];
  enterCell(node);
  currentMovePoint_ = cellPoint(node);
  phase_ = Phase::InSegment;
  const Point from = lastMovePoint_, to = currentMovePoint_;
  segmentLength_ = {std::abs(to.x - from.x), std::abs(to.y - from.y)};
  backwardsX_ = to.x < from.x;
  backwardsY_ = to.y < from.y;
}

void QXSceneObjectMoveDriver::updateDirection() {
  if (!hasLast_) return;
  if (currentPos_.row > lastPos_.row) currentMoveDirection_ = MOVE_DIRECTION_SOUTHWEST;
  else if (currentPos_.row < lastPos_.row) currentMoveDirection_ = MOVE_DIRECTION_NORTHEAST;
  else if (currentPos_.col > lastPos_.col) currentMoveDirection_ = MOVE_DIRECTION_SOUTHEAST;
  else if (currentPos_.col < lastPos_.col) currentMoveDirection_ = MOVE_DIRECTION_NORTHWEST;
}

// Returns the pixels still to go up to the progress due at this distance. At distance 10.4 an axis
// of 24 is due 10.6, cut to 10, and one of 12 is due 5.8, cut to 5. The added 1 lets an axis of
// length 0 finish at once. The limit to done keeps a held step, whose distance is 0, from moving
// back.
double QXSceneObjectMoveDriver::axisStep(double distance, double a, bool backwards, double& done) {
  // Both values are 0 or more, so the integer cut is the whole-number part
  // (and much cheaper than the library's floor on the baseline instruction set).
  double p = static_cast<double>(static_cast<std::int64_t>(distance * a / kStep + 1));
  double s;
  if (p >= a) {
    s = static_cast<double>(static_cast<std::int64_t>(a - done));
    done = a;
  } else {
    if (p < done) p = done;
    s = p - done;
    done = p;
  }
  return backwards ? -s : s;
}

void QXSceneObjectMoveDriver::place() {
  const RoadNode& node = (*roadPath_)[roadPathIndex_];
  enterCell(node);
  --roadPathIndex_;
  lastMovePoint_ = cellPoint(node);
  phase_ = Phase::Between;
  logicX_ = lastMovePoint_.x;
  logicY_ = lastMovePoint_.y;
  walker_.walkPlace(logicX_, logicY_);
}

void QXSceneObjectMoveDriver::step(std::int32_t t) {
  if (phase_ == Phase::Over) return;
  if (phase_ == Phase::Unplaced) place();
  if (lastTick_ == 0) {
    lastTick_ = t;
    return;
  }
  const double elapsed = (t - lastTick_) * TICK_MS / 1000.0;
  if (speed_ <= 0) ++lastTick_;
  double distance = std::max(0.0, elapsed * speed_);
  // Within a segment currentGrid_ is already the cell walked to, because beginSegment enters it at
  // the start, so a barricade there holds the object on its way in.
  if (holds_ != 0 || (currentGrid_ && currentGrid_->barricade)) {
    ++lastTick_;
    distance = 0;
  }
  if (phase_ != Phase::InSegment) beginSegment();
  const double sx = axisStep(distance, segmentLength_.x, backwardsX_, alreadMovedOffset_.x);
  const double sy = axisStep(distance, segmentLength_.y, backwardsY_, alreadMovedOffset_.y);
  // The direction changes only as a cell is entered (enterCell keeps it).
  if (!(holds_ & HOLD_PETRIFIED)) {
    if (hasPlayFrameFun_) onPlayFrame_(currentMoveDirection_);
    else walker_.walkFrame(currentMoveDirection_);
  }
  logicX_ += sx;
  logicY_ += sy;
  walker_.walkPlace(logicX_, logicY_);
  // Whole-pixel steps: along one axis the root is the step's size itself, to the bit.
  if (sy == 0) {
    moveDistance_ += std::abs(sx);
  } else {
    moveDistance_ += sx == 0 ? std::abs(sy) : std::sqrt(sx * sx + sy * sy);
    if (t % 3 == 0) walker_.walkRefile();
  }
  if (alreadMovedOffset_.x == segmentLength_.x && alreadMovedOffset_.y == segmentLength_.y) arrive(t);
}

void QXSceneObjectMoveDriver::arrive(std::int32_t t) {
  if (onArrive_) onArrive_();
  else if (phase_ != Phase::Over) walker_.walkArrived();  // not after a dispose in this step
  if (phase_ == Phase::Over) return;  // the arrival ended the walk (the owner disposed the mover)
  lastMovePoint_ = currentMovePoint_;
  phase_ = Phase::Between;
  alreadMovedOffset_ = {};
  lastTick_ = t;
  if (roadPathIndex_ == -1) {
    // The callback is taken out first because the clean-up comes before the call. Nothing here or
    // in step touches the mover after end() returns.
    auto end = std::move(onMoveEnd_);
    stopMoveSceneObject();
    setPlayFrameFun(nullptr);
    roadPath_.reset();
    phase_ = Phase::Over;
    if (end) end();
    else walker_.walkEnded();
  }
}

void QXSceneObjectMoveDriver::dispose() {
  stopMoveSceneObject();
  roadPath_.reset();
  phase_ = Phase::Over;
  currentGrid_ = lastGrid_ = nullptr;
  setPlayFrameFun(nullptr);
  onMoveEnd_ = nullptr;
  onArrive_ = nullptr;
}
