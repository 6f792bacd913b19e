/*
 * Flattens the scene's state hash into a checkpoint whose names and digests sit at matching
 * indexes, and pairs those two lists up again to compare it with a recorded one.
 */
#include "battle/replay/BattleCheckpoint.h"

#include "battle/scene/BattleStateHash.h"
#include "battle/scene/QXScene.h"

BattleCheckpoint BattleCheckpoint::take(const QXScene& scene, int tick) {
  BattleStateHash hash;
  scene.hashState(hash);
  BattleCheckpoint out;
  out.mark.tick = tick;
  out.mark.hash = hash.value();
  for (const auto& field : hash.fields()) {
    out.names.push_back(field.name);
    out.mark.fields.push_back(field.digest);
  }
  return out;
}

std::string BattleCheckpoint::firstDifference(const GoldenBattle::Checkpoint& recorded,
                                              const std::vector<std::string>& recordedNames) const {
  const auto fieldsOf = [](const std::vector<std::string>& fieldNames, const std::vector<std::uint64_t>& digests) {
    std::vector<BattleStateHash::Field> fields;
    // Pairing ends with the shorter list, so a name without a digest is left out of the comparison
    // instead of being read past the end.
    for (std::size_t i = 0; i < fieldNames.size() && i < digests.size(); ++i) fields.push_back({fieldNames[i], digests[i]});
    return fields;
  };
  std::string field = BattleStateHash::firstDifference(fieldsOf(names, mark.fields),
                                                       fieldsOf(recordedNames, recorded.fields));
  // Without this, hashes that differ while the paired fields agree would pass as a match.
  if (field.empty() && mark.hash != recorded.hash) field = "(whole digest)";
  return field;
}
