#pragma once
// Who watches an arena replay as it plays (a recording or a replay of it):
// told the script once the replay has built it, then each event as it is
// played, in order. An unpaced watch has the events follow each other at
// once instead of at their times (headless runs).
#include <cstddef>
#include <functional>

#include "features/adventure/PkReplayScript.h"

struct PkReplayWatch {
  bool unpaced = false;
  std::function<void(const PkReplayScript& script, PkReplayScript::Timing timing)> onScript;
  std::function<void(std::size_t index, const PkReplayScript::Event& event)> onPlayed;
};
