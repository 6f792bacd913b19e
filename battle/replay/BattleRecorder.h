#pragma once
// Records the battle in progress as a golden battle: it watches the scene's
// operation queue (every operation with the tick after which it entered),
// takes the state digest every GoldenBattle::CHECKPOINT_TICKS ticks (`between`,
// called between two ticks by whoever drives the clock) and closes with the
// end tick, result and the digest as the battle ended (`finish`, called where
// the battle announces its end). The header fields (tollgate, seed, participants,
// content) are the caller's.
#include <functional>
#include <memory>

#include "battle/replay/GoldenBattle.h"

class QXScene;

class BattleRecorder {
 public:
  // `ticking` answers whether the battle clock is running a tick now: what
  // enters the queue then is the battle's own doing, the rest is input.
  BattleRecorder(std::shared_ptr<QXScene> scene, GoldenBattle header, std::function<bool()> ticking);
  ~BattleRecorder();
  BattleRecorder(const BattleRecorder&) = delete;
  BattleRecorder& operator=(const BattleRecorder&) = delete;

  // Between tick `tick` and the next (tick = the last tick run).
  void between(int tick);
  GoldenBattle finish(bool won, int endTick);

 private:
  std::weak_ptr<QXScene> scene_;
  GoldenBattle battle_;
};
