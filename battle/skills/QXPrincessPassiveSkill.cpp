/*
 * Carries out a princess's passive skill against one monster or hands it to the scene. active
 * picks the target by kind, then offers the skill to summons, which passes certain kinds to a
 * scene hook; the others play a clip on the target and apply effect at its last frame. The clip's
 * script holds the skill strongly and the monster weakly, so the skill lasts until the clip ends
 * while the monster may go earlier.
 */
#include "battle/skills/QXPrincessPassiveSkill.h"

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/QXMonster.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/QXSkillInfo.h"
#include "core/LOGGER.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "enum/BuffConst.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"

using runtime::cutInt32;

namespace {

// The clip's gravity point (scaled by `offset`) on a point of the scene, as a
// child of the layer (the scene itself or one of its layers): wherever the
// centring has moved the scene, the picture lands where the scene shows that point.
void placeOn(QXScene& scene, runtime::display::Group& layer, BaseAnimation& animation, runtime::display::Point inScene,
             double offset = 1) {
  // For a layer point of (300, 200) and a gravity point of (40, 20), an offset of 1.5 gives (240,
  // 170) and an offset of 1 gives (260, 180).
  const auto at = layer.globalToLocal(scene.localToGlobal(inScene));
  const auto gravity = animation.getGravityPoint(false);
  animation.setPosition(at.x - gravity.x * offset, at.y - gravity.y * offset);
}

}  // namespace

// The monster being shot at is kept only weakly, so target can come back empty for the kinds that
// use it.
QXPrincessPassiveSkill::QXPrincessPassiveSkill(std::shared_ptr<const QXPrincessSkillTemplate> row,
                                               std::int32_t skillPoint, std::shared_ptr<QXMonster> monster,
                                               std::shared_ptr<const QXFightTerms> fightData, QXTower* tower)
    : QXPrincessSkill(std::move(row), skillPoint, std::move(fightData), tower), currentShootMonster(monster) {}

void QXPrincessPassiveSkill::active(const std::string& owner) {
  userID = owner;
  playSkillSound();
  const auto monster = target();
  // The target is chosen first because the hook receives it too. A summoned kind stops here, even
  // when no hook is set.
  if (summons(monster)) return;
  switch (type) {
    case PRINCESS_SKILL_TYPE_JUJI:
    case PRINCESS_SKILL_TYPE_ZHINENGFEIDAO:
    case PRINCESS_SKILL_TYPE_FENGYINGZHEN:
    case PRINCESS_SKILL_TYPE_YUJIA:
    case PRINCESS_SKILL_TYPE_LIEHUOHONGCHUN:
    case PRINCESS_SKILL_TYPE_NANGUADENG:
      playSkillClip(monster, false);
      return;
    case PRINCESS_SKILL_TYPE_DIYUZHIKU:
      playSkillClip(monster, true);
      return;
    default:
      LOGGER_WARN("[QXPrincessPassiveSkill.active]no such kind ", type);
  }
}

// May return null: some kinds search the field, one has no target, and the rest take the monster
// being shot at, if it still exists. Callers have to allow for that.
std::shared_ptr<QXMonster> QXPrincessPassiveSkill::target() {
  switch (type) {
    case PRINCESS_SKILL_TYPE_JUJI:
    case PRINCESS_SKILL_TYPE_RANSHAODAN:
      return QXGlobalFunction::getFromEndNearestMonster();
    case PRINCESS_SKILL_TYPE_ZHINENGFEIDAO:
    case PRINCESS_SKILL_TYPE_FENGYINGZHEN:
      return QXGlobalFunction::getLeastHPMonster();
    case PRINCESS_SKILL_TYPE_YUJIA:
    case PRINCESS_SKILL_TYPE_LIEHUOHONGCHUN:
      return QXGlobalFunction::getRandomMonster();
    case PRINCESS_SKILL_TYPE_MAO_CAO:
      return nullptr;
    default:
      return currentShootMonster.lock();
  }
}

// True means the kind belongs to the hook, not that something was summoned; without a scene or a
// hook it logs a warning and still returns true, so active does not go on to its own kinds.
bool QXPrincessPassiveSkill::summons(const std::shared_ptr<QXMonster>& monster) {
  switch (type) {
    case PRINCESS_SKILL_TYPE_RANSHAODAN:
    case PRINCESS_SKILL_TYPE_LIANHUANFEIDAO:
    case PRINCESS_SKILL_TYPE_SAOZHOUXUANFENG:
    case PRINCESS_SKILL_TYPE_JIANSUPAOMO:
    case PRINCESS_SKILL_TYPE_ZHENZHUTANZHU:
    case PRINCESS_SKILL_TYPE_MAO_CAO:
    case PRINCESS_SKILL_TYPE_MAO_SHA:
      break;
    default:
      return false;
  }
  const auto& scene = QXSession::currentScene();
  if (scene && scene->hooks.princessPassiveSummon) {
    // The hook gets a shared pointer and can keep the skill after active returns. The monster may
    // be null.
    scene->hooks.princessPassiveSummon(std::static_pointer_cast<QXPrincessPassiveSkill>(shared_from_this()), monster);
  } else {
    LOGGER_WARN("[QXPrincessPassiveSkill.summons]nothing summons kind ", type);
  }
  return true;
}

void QXPrincessPassiveSkill::playSkillClip(const std::shared_ptr<QXMonster>& monster, bool qualityScaled) {
  // A missing or inactive target ends the skill with no clip and no effect.
  if (!monster || !monster->activity()) return;
  const auto& scene = QXSession::currentScene();
  const auto clip = skillClip("skill");
  if (!scene || !clip) {
    LOGGER_WARN("[QXPrincessPassiveSkill.playSkillClip]no clip skill of ", assetName(), ": the effect lands at once");
    // Without a picture there is no last frame to wait for, so the effect is applied directly.
    effect(*monster);
    return;
  }
  auto animation = std::make_shared<BaseAnimation>(clip);
  animation->setMouseEnabled(false);
  if (qualityScaled) animation->setBitmapDataScale(QXGlobalFunction::getGameQualityScaleValue());
  scene->addChild(animation);
  // Scaled clips need the larger offset so that their gravity point is shifted to match; the two
  // uses of qualityScaled belong together.
  placeOn(*scene, *scene, *animation, monster->getGravityPoint(true), qualityScaled ? 1.5 : 1);
  auto self = std::static_pointer_cast<QXPrincessPassiveSkill>(shared_from_this());
  std::weak_ptr<QXMonster> weak = monster;
  animation->addLastFrameScript([self, weak](BaseAnimation& played) {
    // A monster destroyed while the clip played gets no effect. One that still exists but is
    // inactive is passed on, and effect decides by kind what to do with it.
    if (const auto target = weak.lock()) self->effect(*target);
    leaveAndRelease(played);
  });
  animation->play(true);
}

void QXPrincessPassiveSkill::playFollowUpClip(QXMonster& monster, const std::string& child) {
  const auto& scene = QXSession::currentScene();
  const auto clip = skillClip(child);
  // Only the picture is lost here; effect carries on with its damage and debuffs.
  if (!scene || !clip) return;
  auto animation = std::make_shared<BaseAnimation>(clip);
  animation->setMouseEnabled(false);
  scene->addChildBelowObject(animation);
  placeOn(*scene, scene->belowObjectLayer(), *animation, monster.getGravityPoint(true));
  playOnceAndRelease(animation);
}

void QXPrincessPassiveSkill::effect(QXMonster& monster) {
  const QXSkillInfo& v = *skillInfo;
  // Read once on entry, so it does not follow what an attack further down does to the monster.
  const bool live = monster.activity();
  const auto buffClip = skillClip("buff");
  switch (type) {
    case PRINCESS_SKILL_TYPE_JUJI:
    case PRINCESS_SKILL_TYPE_ZHINENGFEIDAO:
      // The follow-up picture is shown even on a monster that is no longer active; only the damage
      // needs a live one.
      playFollowUpClip(monster, "buff");
      if (live) attackSceneObject(monster, cutInt32(v.value_a), 0);
      return;
    case PRINCESS_SKILL_TYPE_DIYUZHIKU: {
      // The target only marks the centre, so the area effect still happens when it is no longer
      // active. The loop passes over null, inactive and non-monster entries.
      const auto inRange = QXGlobalFunction::getMonsterListInRange(monster.getGravityPoint(true), cutInt32(v.value_a));
      if (!inRange) return;
      for (const auto& object : *inRange)
        if (object && object->activity() && object->isMonster())
          object->addBuff(buffOn<QXDebuff>(*object, BuffConst::BUFF_ID_30, v.value_b, 0, nullptr));
      return;
    }
    case PRINCESS_SKILL_TYPE_FENGYINGZHEN:
      if (!live) return;
      attackSceneObject(monster, cutInt32(v.value_c), 0);
      // Checks activity afresh instead of using `live`: a monster that the attack has just
      // finished off would still have `live` true but must not get the debuff.
      if (monster.activity())
        monster.addBuff(buffOn<QXDebuff>(monster, BuffConst::BUFF_ID_17, v.value_b, cutInt32(v.value_a), buffClip));
      return;
    case PRINCESS_SKILL_TYPE_YUJIA: {
      playFollowUpClip(monster, "skillStatus");
      if (!live) return;
      monster.addBuff(buffOn<QXDebuff>(monster, BuffConst::BUFF_ID_37, v.value_b, 0, nullptr));
      auto poison = buffOn<QXDebuff>(monster, BuffConst::BUFF_ID_25, v.value_b, cutInt32(v.value_a), nullptr);
      // The attacker and the settlement time are set before addBuff, so the poison is complete
      // when the monster receives it.
      poison->setAttacker(sharedAttacker());
      poison->settlementTime = QXGlobaldef::SKILL_SETTLEMENT_TIME;
      monster.addBuff(poison);
      return;
    }
    case PRINCESS_SKILL_TYPE_LIEHUOHONGCHUN:
      // Given whatever became of the target: the owner refuses it when it has left.
      monster.addBuff(buffOn<QXDebuff>(monster, BuffConst::BUFF_ID_34, v.value_a, 0, buffClip));
      return;
    case PRINCESS_SKILL_TYPE_NANGUADENG:
      // Nothing in this case acts on the monster before this test, so the value read on entry
      // still holds.
      if (live)
        monster.addBuff(buffOn<QXDebuff>(monster, BuffConst::BUFF_ID_22, v.value_b, cutInt32(v.value_a), buffClip));
      return;
    default:
      return;
  }
}
