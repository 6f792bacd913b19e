#pragma once
// What a warrior skill asks of its casting tower beyond the tower's plain
// read-outs: the tower's critical roll (one draw of the fight's generator)
// and the hand-off of hits and buffs to the warrior's talents, in the tower's
// talent order, and the tower's attack and speed tags. One place, so the
// skills reach the tower through one door.
#include <cstdint>
#include <memory>
#include <vector>

class QXSceneObject;
class QXTower;

namespace QXSkillTowerLink {

using SceneObjectList = std::vector<std::shared_ptr<QXSceneObject>>;

// The multiple of one critical roll of the tower (1 on a miss).
double critMultiple(QXTower& tower);
// The tower's attack talents for a hit on the monster with that damage (list: the monsters hit, or none).
void attackTalents(QXTower& tower, QXSceneObject* monster, std::int32_t damage, const SceneObjectList* objects);
// The tower's auxiliary talents for the objects a skill buffed or debuffed.
void auxiliaryTalents(QXTower& tower, const SceneObjectList* objects);
void showAttackTag(QXTower& tower);
void showSpeedTag(QXTower& tower);

}  // namespace QXSkillTowerLink
