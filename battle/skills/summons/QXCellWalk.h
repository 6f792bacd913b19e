#pragma once
// The walk of a summoned object from cell centre to cell centre, shared by
// the summons and the tornado. Each call of `step` is one battle tick:
//   - the first call only notes its tick as the start of the first leg;
//   - a leg without a target asks `nextCell` once; without an answer the
//     object stands this tick and asks again at the next;
//   - per axis the wanted progress is int(d x |delta| / h + 1), d being
//     (tick - leg start) x 40 / 1000 x speed pixels and h the half cell
//     diagonal sqrt((48 x 48 + 24 x 24) / 4); it is capped at |delta| and
//     never falls below the progress made, so an object runs one pixel
//     ahead from a leg's first step and never overshoots a cell;
//   - a leg ends when both axes are covered; the next leg starts that tick.
// While the speed is 0 the leg's start moves with the clock, so standing
// time never counts once the speed is raised.
//
// The arithmetic is in doubles in exactly this order, so every client of a
// fight moves its summons by the same whole pixels.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/Geometry.h"

class QXGrid;

class QXCellWalk {
 public:
  static constexpr int TICK_MS = 40;
  struct Step {
    bool moved = false;   // a leg was walked this tick (the steps may still be 0)
    double dx = 0, dy = 0;
    bool arrived = false;  // the leg ended this tick
  };
  using NextCell = std::function<std::shared_ptr<QXGrid>()>;
  using PointOf = std::function<runtime::display::Point(const QXGrid&)>;

  // The half diagonal of a cell: one step to a neighbouring cell.
  static double stepLength();
  // The step of one axis for a leg of `extent` pixels (signed) after d pixels
  // of the leg, given the pixels covered so far (updated).
  static double axisStep(double d, double extent, double& covered);

  // Starts (or restarts) the walk at `from`, the point of the begin cell.
  void begin(std::shared_ptr<QXGrid> cell, runtime::display::Point from);
  Step step(int tick, double speed, const NextCell& nextCell, const PointOf& pointOf);

  bool started() const { return started_; }
  const std::shared_ptr<QXGrid>& currentCell() const { return current_; }
  const std::shared_ptr<QXGrid>& cellBefore() const { return before_; }
  bool hasTarget() const { return hasTarget_; }

 private:
  bool started_ = false;
  bool hasTarget_ = false;
  int legStart_ = 0;
  std::shared_ptr<QXGrid> current_, before_;
  runtime::display::Point left_{}, target_{};
  double coveredX_ = 0, coveredY_ = 0;
};
