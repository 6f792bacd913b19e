#pragma once
// Plays a golden battle's operations into the battle in progress and checks
// it against the recording: `between` (called between two ticks by whoever
// drives the clock) plays the player's operations recorded after that tick
// through their input entries (BattleInput; in an online fight, where they
// came as the server's broadcasts, straight into the queue as a broadcast
// puts them), checks that each queues exactly
// the recorded record, and compares the state digest at every
// recorded checkpoint; `finish` compares the end tick, the result and the
// digest as the battle ended. The first divergence names its tick and the
// first field of the digest that differs.
// The seed, tollgate and participants are set up by the caller.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/replay/GoldenBattle.h"

class QXScene;

class BattleReplayer {
 public:
  struct Divergence {
    int tick = 0;
    std::string field;
  };

  BattleReplayer(std::shared_ptr<QXScene> scene, GoldenBattle golden);
  ~BattleReplayer();
  BattleReplayer(const BattleReplayer&) = delete;
  BattleReplayer& operator=(const BattleReplayer&) = delete;

  void between(int tick);
  // Nothing: the replay matched the recording; otherwise the first divergence
  // (field "end" for an end tick or result that differs). Called where the
  // battle announces its end, as the recording's `finish` was.
  std::optional<Divergence> finish(bool won, int endTick);
  const std::optional<Divergence>& divergence() const { return divergence_; }
  // The end state counts as one.
  int checkpointsMatched() const { return matched_; }
  int inputsPlayed() const { return inputs_; }

 private:
  void diverge(int tick, std::string field);

  std::weak_ptr<QXScene> scene_;
  GoldenBattle golden_;
  std::size_t nextOperation_ = 0;
  std::size_t nextCheckpoint_ = 0;
  int matched_ = 0;
  int inputs_ = 0;
  std::vector<UserOperation> queued_;  // what the scene queued during one input
  std::optional<Divergence> divergence_;
};
