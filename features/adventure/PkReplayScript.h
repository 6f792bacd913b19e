#pragma once
// The course of an arena replay as a pure script: from the report rows, the
// hit points of both lines and the local player's id, every event of the
// playback with its time from the opening (ms) — warriors stepping in,
// exchanges, rows with their rising texts, each 98 ms step of a hit-point
// bar with the width it leaves, falls, the end and the reward popup. The
// replay screen plays the events; a recorded replay is checked against them.
//
// Rules: the cut-scene, then both first warriors step in (the player's in
// 700 ms, the opponent's in 1000 ms) and the first exchange starts on the
// opponent's arrival; rows follow every 300 ms; a kill plays the fall of
// the struck side and, when its animation has ended, the next warrior steps
// in (1000 ms) and the next exchange starts. A bar drains in 3 steps, a kill
// in 7; a side whose hit points went below 0 has its width divided by 7, 6,
// ... 1 instead. Hit points left and width never go below 0 in the
// arithmetic (a row against a warrior with none left drains the whole bar).
// A bar set to the next warrior takes no more steps of the earlier drain.
//
// The replay ends when a fall ends with no row left (the report's own end),
// when a row tick finds no row (an empty report, or one that ends on a row
// that kills nobody), or when a side that lost a warrior has no other to
// step in; the reward popup opens 1000 ms after the end.
#include <cstdint>
#include <string>
#include <vector>

#include "features/adventure/QXBattleReportInfo.h"

class PkReplayScript {
 public:
  static constexpr double HP_WIDTH = 211;
  static constexpr int ROW_MS = 300;
  static constexpr int DRAIN_STEP_MS = 98;
  static constexpr int FIRST_STEP_IN_MS = 700;
  static constexpr int STEP_IN_MS = 1000;
  static constexpr int END_TO_REWARD_MS = 1000;

  enum class Side { Left, Right };
  enum class Kind {
    StepIn,    // `side`'s warrior `index` steps in over `durationMs`; its bar is full again
    Exchange,  // the front warriors exchange blows
    Row,       // report row `index`: the texts rise, `side` is the struck side
    Drain,     // `side`'s bar is `width` wide
    Fall,      // `side`'s front warrior falls; the fall animation plays
    End,       // the playback is over
    Reward,    // the reward popup opens
  };
  struct Event {
    std::int64_t atMs = 0;
    Kind kind = Kind::End;
    Side side = Side::Left;
    std::int32_t index = 0;
    std::int32_t durationMs = 0;
    double width = 0;
    std::string leftText, rightText;  // Row: the rising HTML on each side ("" none)
    bool kill = false;                // Row
    std::int32_t winNum = 0;          // Row kill: the counter's number (at least 1)
  };
  struct Timing {
    std::int32_t cutsceneMs = 0;  // opening to the first step-in
    std::int32_t fallMs = 0;      // a fall's start to its animation's end
  };

  static PkReplayScript build(const std::vector<QXBattleReportInfo>& rows, const std::vector<std::int32_t>& leftHp,
                              const std::vector<std::int32_t>& rightHp, const std::string& localUserId, Timing timing);

  // One line per event, the widths to four decimals: what recordings keep.
  static std::string line(const Event& event);
  std::vector<std::string> lines() const;

  std::vector<Event> events;
};
