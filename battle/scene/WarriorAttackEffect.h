#pragma once
// The hit-combo meter and the battle score. Every hit of a list attack counts
// once per object hit, a critical hit once more as a combo; every 30 battle
// ticks (1.2 s) the hits of the ending window are judged against the window
// before: at least 1.2 times and under 2 times is "cool", 2 times or more is
// "perfect", anything else (and any window after an empty one) "empty". A
// window without hits ends the running combo.
//
// The counters belong to the battle (BattleContext): they start at 0 with
// each battle, `init` leaves them alone and `dispose` zeroes them. Outside a
// battle every call that counts does nothing and the score is 0.
// The meter itself (one per context, made by `init`) is a task of the battle
// clock and shows the running combo on its clip: "mc_count" holds the digits
// "mc_count_0" (thousands) to "mc_count_3" (units), frames 1-10 for 0-9, and
// "mc_commen" the judgement on "frame_empty", "frame_cool", "frame_perfect".
// The clip is visible exactly while the combo is above 0. A clip lacking a
// part is logged and that part is skipped; the counting never depends on it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/ITimerTick.h"
#include "runtime/display/Clip.h"

class WarriorAttackEffect final : public ITimerTick {
 public:
  static constexpr int WINDOW_MS = 1200;

  // Makes the meter on the battle clock with its clip (replacing an earlier one).
  static void init(std::shared_ptr<runtime::display::Clip> clip);
  static void addAttackCount();
  static void addComboCount();
  // The lives left (below 0 counts as 0) and the tollgate's lives.
  static void setTollgateLift(std::int32_t left, std::int32_t max);
  // The battle score: the best combo scaled by the critical hits, the
  // judged windows and the share of lives left, cut to an integer.
  static std::int32_t getAttackEffect();
  // Takes the meter off the clock, drops it and its clip, zeroes the counters.
  static void dispose();

  // Hits of the current window.
  static std::int32_t attackCount();
  // The judgement of a window of c hits after one of p hits.
  static std::string_view judge(std::int32_t p, std::int32_t c);
  // The clip of the meter in force, or null.
  static runtime::display::Clip* clip();

  explicit WarriorAttackEffect(std::shared_ptr<runtime::display::Clip> clip);
  ~WarriorAttackEffect() override;
  WarriorAttackEffect(const WarriorAttackEffect&) = delete;
  WarriorAttackEffect& operator=(const WarriorAttackEffect&) = delete;

  void update(int tick) override;

 private:
  void showCount(std::int32_t n);
  void showJudgement(std::string_view judgement);

  std::shared_ptr<runtime::display::Clip> clip_;
  int lastPlayTick_ = 0;
};
