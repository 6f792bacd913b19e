/*
 * Turns battle report rows and the hit points of both lines into a timed event list, and prints
 * such a list as text. Builder::run moves one clock forward through the rows and writes events as
 * it goes, while drain queues bar steps that lie ahead of that clock. Those steps wait in
 * pending_, where setBar can still withdraw them when a side's next warrior arrives, until finish
 * merges both lists by time. build makes one Builder per script, and a Builder cannot be run
 * twice.
 */
#include "features/adventure/PkReplayScript.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
using Side = PkReplayScript::Side;
using ScriptKind = PkReplayScript::Kind;
using ScriptEvent = PkReplayScript::Event;

constexpr std::size_t kLeft = 0;
constexpr std::size_t kRight = 1;

// An Exchange, End or Reward is made without a side, so the Left it carries means nothing.
ScriptEvent make(std::int64_t atMs, ScriptKind kind, Side side = Side::Left, std::int32_t index = 0) {
  ScriptEvent e;
  e.atMs = atMs;
  e.kind = kind;
  e.side = side;
  e.index = index;
  return e;
}

std::size_t slot(Side side) { return side == Side::Left ? kLeft : kRight; }

// hpLeft is a double so that damage / hpLeft in drain is not an integer division. Its starting 1
// stays when a line is empty; the width is 0 then.
struct Bar {
  double width = 0;
  double hpLeft = 1;
};

class Builder {
 public:
  Builder(const std::vector<std::int32_t>& leftHp, const std::vector<std::int32_t>& rightHp, PkReplayScript::Timing timing)
      : hp_{leftHp, rightHp}, timing_(timing) {}

  // With no cut-scene, row 0 comes at 1000 + 300 = 1300 ms. If it kills and fallMs is 500, the
  // next warrior steps in at 1800, the exchange follows at 2800 and row 1 at 3100.
  std::vector<ScriptEvent> run(const std::vector<QXBattleReportInfo>& rows, const std::string& localUserId) {
    std::int64_t t = timing_.cutsceneMs;
    setBar(Side::Left, 0, t);
    setBar(Side::Right, 0, t);
    stepIn(t, Side::Left, 0, PkReplayScript::FIRST_STEP_IN_MS);
    stepIn(t, Side::Right, 0, PkReplayScript::STEP_IN_MS);
    t += PkReplayScript::STEP_IN_MS;
    add(make(t, ScriptKind::Exchange));
    std::array<std::int32_t, 2> fallen{0, 0};
    for (std::size_t i = 0;; ++i) {
      t += PkReplayScript::ROW_MS;
      if (i >= rows.size()) return finish(t);
      const QXBattleReportInfo& row = rows[i];
      // A row's userId is the side that strikes, so the other side is the struck one; an id that
      // is not the local player's puts the blow on the left.
      const Side struck = row.userId == localUserId ? Side::Right : Side::Left;
      const Side actor = struck == Side::Left ? Side::Right : Side::Left;
      ScriptEvent shown = make(t, ScriptKind::Row, struck, static_cast<std::int32_t>(i));
      shown.kill = row.kills();
      const std::string number = QXBattleReportInfo::getNumberHurt(row.type, row.data);
      const std::string effect = row.type == QXBattleReportInfo::HURT ? "" : QXBattleReportInfo::getBattleReportEffect(row.type);
      (struck == Side::Left ? shown.leftText : shown.rightText) = number;
      (actor == Side::Left ? shown.leftText : shown.rightText) = effect;
      if (row.kills()) shown.winNum = std::max(row.winNum, 1);
      add(shown);
      drain(t, struck, row.data, row.kills());
      if (!row.kills()) continue;
      // Warriors fall in line order, so the number fallen is also the index of the next one.
      const std::int32_t next = ++fallen[slot(struck)];
      add(make(t, ScriptKind::Fall, struck));
      t += timing_.fallMs;
      if (i + 1 >= rows.size()) return finish(t);
      if (static_cast<std::size_t>(next) >= hp_[slot(struck)].size()) return finish(t);
      // setBar has to run before stepIn, which copies the bar's width into its event.
      setBar(struck, next, t);
      stepIn(t, struck, next, PkReplayScript::STEP_IN_MS);
      t += PkReplayScript::STEP_IN_MS;
      add(make(t, ScriptKind::Exchange));
    }
  }

 private:
  void add(ScriptEvent event) { events_.push_back(std::move(event)); }

  void stepIn(std::int64_t t, Side side, std::int32_t index, std::int32_t ms) {
    ScriptEvent e = make(t, ScriptKind::StepIn, side, index);
    e.durationMs = ms;
    e.width = bars_[slot(side)].width;
    add(std::move(e));
  }

  void setBar(Side side, std::int32_t index, std::int64_t t) {
    Bar& bar = bars_[slot(side)];
    const auto& line = hp_[slot(side)];
    const bool exists = index >= 0 && static_cast<std::size_t>(index) < line.size();
    bar.width = exists ? PkReplayScript::HP_WIDTH : 0;
    if (exists) bar.hpLeft = line[static_cast<std::size_t>(index)];
    // A kill at 1300 ms queues steps from 1398 to 1986; a new bar at 1800 drops those at 1888 and
    // 1986, which would otherwise shrink the next warrior's full bar.
    std::erase_if(pending_, [&](const ScriptEvent& step) { return step.side == side && step.atMs >= t; });
  }

  void drain(std::int64_t t, Side side, std::int32_t damage, bool kill) {
    Bar& bar = bars_[slot(side)];
    const int steps = kill ? 7 : 3;
    // The fraction is of the hit points left, to match the current width: with 100 points and
    // width 211 a hit of 25 leaves 158.25, and a second one takes 25/75 of that and leaves 105.5.
    const double fraction = bar.hpLeft > 0 ? damage / bar.hpLeft : 1.0;
    bar.hpLeft -= damage;
    const double perStep = bar.width * fraction / steps;
    const bool overkill = bar.hpLeft < 0;
    double width = bar.width;
    for (int k = 0; k < steps; ++k) {
      // An overkill in 7 steps goes 211, 30.1429, 5.0238 and so on; the last division is by 1, so
      // the bar ends near 0.0419, not at 0.
      width = overkill ? width / (steps - k) : width - perStep;
      width = std::max(width, 0.0);
      ScriptEvent step = make(t + PkReplayScript::DRAIN_STEP_MS * (k + 1), ScriptKind::Drain, side);
      step.width = width;
      pending_.push_back(std::move(step));
    }
    bar.width = width;
  }

  std::vector<ScriptEvent> finish(std::int64_t endMs) {
    add(make(endMs, ScriptKind::End));
    add(make(endMs + PkReplayScript::END_TO_REWARD_MS, ScriptKind::Reward));
    events_.insert(events_.end(), pending_.begin(), pending_.end());
    // pending_ was appended last and the sort is stable, so at equal times a drain step comes
    // after the other events.
    std::stable_sort(events_.begin(), events_.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.atMs < b.atMs; });
    return std::move(events_);
  }

  std::array<std::vector<std::int32_t>, 2> hp_;
  PkReplayScript::Timing timing_;
  std::array<Bar, 2> bars_{};
  std::vector<ScriptEvent> events_;
  std::vector<ScriptEvent> pending_;
};

const char* kindName(ScriptKind kind) {
  switch (kind) {
    case ScriptKind::StepIn: return "step-in";
    case ScriptKind::Exchange: return "exchange";
    case ScriptKind::Row: return "row";
    case ScriptKind::Drain: return "drain";
    case ScriptKind::Fall: return "fall";
    case ScriptKind::End: return "end";
    case ScriptKind::Reward: return "reward";
  }
  return "?";
}
}  // namespace

PkReplayScript PkReplayScript::build(const std::vector<QXBattleReportInfo>& rows, const std::vector<std::int32_t>& leftHp,
                                     const std::vector<std::int32_t>& rightHp, const std::string& localUserId, Timing timing) {
  PkReplayScript script;
  script.events = Builder(leftHp, rightHp, timing).run(rows, localUserId);
  return script;
}

// The first step-in without a cut-scene reads "0 step-in left 0 700"; a killing row reads like
// "1300 row 0 right kill 1 [a|b]".
std::string PkReplayScript::line(const ScriptEvent& e) {
  char width[32];
  std::snprintf(width, sizeof width, "%.4f", e.width);
  std::string out = std::to_string(e.atMs) + " " + kindName(e.kind);
  switch (e.kind) {
    case ScriptKind::StepIn: out += std::string(e.side == Side::Left ? " left " : " right ") + std::to_string(e.index) + " " +
                              std::to_string(e.durationMs); break;
    case ScriptKind::Row:
      out += " " + std::to_string(e.index) + (e.side == Side::Left ? " left" : " right") + (e.kill ? " kill " + std::to_string(e.winNum) : "") +
             " [" + e.leftText + "|" + e.rightText + "]";
      break;
    case ScriptKind::Drain: out += std::string(e.side == Side::Left ? " left " : " right ") + width; break;
    case ScriptKind::Fall: out += e.side == Side::Left ? " left" : " right"; break;
    default: break;
  }
  return out;
}

std::vector<std::string> PkReplayScript::lines() const {
  std::vector<std::string> out;
  out.reserve(events.size());
  for (const ScriptEvent& e : events) out.push_back(line(e));
  return out;
}
