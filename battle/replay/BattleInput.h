#pragma once
// A player's operation played into the battle the way the player's own input
// does it: through the scene's entry for that kind (a placement tests the cell
// and the energy and reserves the cost, a star-up reserves its cost, a sale
// takes the tower off the own list, a princess skill is her slot's tap and
// waits for her cool-down, ...), which then queues the operation at its tick.
// Recorded battles are scripted and replayed through it, so a replay repeats
// the entry's own steps as well as the queued record. Kinds without an entry
// of their own here (obstacles) are queued as they stand. Answers whether the
// entry took the operation.
#include "battle/scene/UserOperation.h"

class QXScene;

namespace BattleInput {
bool play(QXScene& scene, const UserOperation& op);
}
