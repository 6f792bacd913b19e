/*
 * Applies a positive buff's effect to its owner and takes it back. Taking effect and leaving both
 * run through one routine and differ only in sign, so a new type is added there once for both.
 * Additive effects are cancelled by the opposite amount, while flags and the clip set follow the
 * sign alone.
 */
#include "battle/skills/QXBuff.h"

#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/skills/BuffOwnerKind.h"
#include "battle/skills/QXBuffImage.h"
#include "enum/BuffConst.h"

std::int32_t QXBuff::getBuffLastTimeEffect(QXSceneObject& owner) const { return owner.getBuffLastTimeEffect(); }

void QXBuff::change(QXSceneObject& object, int sign) {
  // With effectValue 30 this is 30 on taking effect and -30 on leaving, which sum to zero as long
  // as effectValue stays unchanged in between.
  const std::int32_t v = sign * effectValue;
  const BuffOwnerKind kind(object);
  QXTower* const tower = kind.tower;
  QXMonster* const monster = kind.monster;
  switch (buffType()) {
    case BuffConst::BUFF_TYPE_WARRIOR_ATTACK_EFFECT: if (tower) tower->addAttackEffect(v); break;
    case BuffConst::BUFF_TYPE_WARRIOR_SPEED_EFFECT: if (tower) tower->addSpeedEffect(v); break;
    case BuffConst::BUFF_TYPE_WARRIOR_RANGE_EFFECT: if (tower) tower->addShootRangeEffect(v); break;
    case BuffConst::BUFF_TYPE_WARRIOR_SKILL_MULTIPLE_EFFECT: if (tower) tower->addSkillMultipleEffect(v); break;
    case BuffConst::BUFF_TYPE_PRINCESS_PASSIVE_SKILL_TRIGGER_EFFECT:
      if (tower) tower->addPrincessPassiveSkillTriggerEffect(v);
      break;
    case BuffConst::BUFF_TYPE_MONSTER_SPEED_EFFECT: if (monster) monster->addSpeedEffect(v); break;
    case BuffConst::BUFF_TYPE_MONSTER_HP_EFFECT: if (monster) monster->addHPEffect(v); break;
    case BuffConst::BUFF_TYPE_MONSTER_ARMOR_EFFECT: if (monster) monster->addArmorEffect(v); break;
    case BuffConst::BUFF_TYPE_BUFF_LAST_TIME_EFFECT: object.addBuffLastTimeEffect(v); break;
    // The sign is turned: a value of 20 takes 20 off the debuff bonus, and leaving adds it back.
    case BuffConst::BUFF_TYPE_DEBUFF_LAST_TIME_EFFECT: object.addDeBuffLastTimeEffect(-v); break;
    case BuffConst::BUFF_TYPE_MONSTER_INVINCIBLE: object.setInvincible(sign > 0); break;
    case BuffConst::BUFF_TYPE_MONSTER_MIAN_YI_DEBUFF: object.setCanNotAddDebuff(sign > 0); break;
    case BuffConst::BUFF_TYPE_CHANGE_MONSTER_IMAGE:
      if (sign > 0) QXBuffImage::change(object, assetsClassName);
      else QXBuffImage::restore(object);
      break;
    default: break;
  }
}

void QXBuff::onActive(QXSceneObject& object) { change(object, 1); }
void QXBuff::onDisActive(QXSceneObject& object) { change(object, -1); }
