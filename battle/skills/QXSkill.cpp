#include "battle/skills/QXSkill.h"

#include "battle/objects/QXSceneObject.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/LOGGER.h"

void QXSkill::attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore,
                                    const OnHit& onHit) {
  if (userID.empty()) {
    LOGGER_WARN("[QXSkill.attackSceneObjectList]no user id, no attack");
    return;
  }
  QXGlobalFunction::attackMonsterList(this, userID, objects, attack, armorIgnore, onHit, false);
}

void QXSkill::attackSceneObject(QXSceneObject& object, double attack, std::int32_t armorIgnore) {
  if (!object.activity()) return;
  auto shared = std::static_pointer_cast<QXSceneObject>(object.weak_from_this().lock());
  if (!shared) return;  // an object no one owns is not on the battle map
  attackSceneObjectList(SceneObjectList{std::move(shared)}, attack, armorIgnore);
}
