#pragma once
// The state digest of the scene at one tick as a recorded battle keeps it:
// the whole digest and one digest per named field, with the field names.
#include <string>
#include <vector>

#include "battle/replay/GoldenBattle.h"

class QXScene;

struct BattleCheckpoint {
  GoldenBattle::Checkpoint mark;
  std::vector<std::string> names;

  static BattleCheckpoint take(const QXScene& scene, int tick);
  // The first field where `mark` and a recorded checkpoint part (empty: none),
  // read with the recorded field names.
  std::string firstDifference(const GoldenBattle::Checkpoint& recorded, const std::vector<std::string>& recordedNames) const;
};
