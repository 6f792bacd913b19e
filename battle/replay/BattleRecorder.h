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
  // The battle is being repaired: its new scene is recorded from now on (call
  // it when the repair begins, before its fast-forward, so that a record that
  // arrives meanwhile is kept), and an input that came after its tick is kept
  // where the repair queued it, just before that tick, so the recording
  // replays the repaired course. The fast-forward's own operations are not
  // recorded twice.
  void follow(std::shared_ptr<QXScene> scene);
  GoldenBattle finish(bool won, int endTick);

 private:
  void listen(QXScene& scene);

  std::weak_ptr<QXScene> scene_;
  std::function<bool()> ticking_;
  GoldenBattle battle_;
};
