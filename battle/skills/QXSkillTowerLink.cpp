#include "battle/skills/QXSkillTowerLink.h"

#include "battle/objects/QXTower.h"
#include "core/LOGGER.h"

// The tower of this build has neither talents, critical hits nor tags yet:
// skills hand nothing to it and hit without a critical multiple.
namespace QXSkillTowerLink {

double critMultiple(QXTower& /*tower*/) { return 1; }

void attackTalents(QXTower& /*tower*/, QXSceneObject* /*monster*/, std::int32_t /*damage*/,
                   const SceneObjectList* /*objects*/) {}

void auxiliaryTalents(QXTower& /*tower*/, const SceneObjectList* /*objects*/) {}

void showAttackTag(QXTower& /*tower*/) {}

void showSpeedTag(QXTower& /*tower*/) {}

}  // namespace QXSkillTowerLink
