#pragma once
// What one cast of a monster's skill does, made afresh per cast from the
// skill row and the caster's monster asset id (the task of the row decides
// when). `active` performs the row's kind once on the caster:
//   1, 2, 6   skill clip, then buff 20 / 16 / 21 (value_b for value_c ms) on
//             every target within value_a;
//   4         every target within value_a healed by value_b, then the clip;
//   5, 8      skill clip, then debuff 6 / 2 on every target tower;
//   3         a monster of row value_a with int(max HP x (value_b + 100) / 100)
//             hit points, drop 0 and value_c ms of life, one cell behind;
//   9         a harmless projectile to the nearest target tower, debuff 41
//             for value_b ms on arrival (a tower gone by then gets nothing);
//   10        the caster's cute act; 11 preparation clip, then invincibility;
//   12        the angry bear; 13 immunity to debuffs; 14 the dash (image and
//             speed); 15 hypnosis pollen on every tower; 20 the morph.
// Targets (kinds 1, 2, 4, 5, 6, 8, 9) by target kind: 1 other active
// monsters, 2 the caster alone, 3 active monsters of the caster's monster id
// (the caster among them), 4 active towers, 5 active monsters of id value_d;
// ranges are inclusive, gravity point to gravity point. A monster skill
// belongs to no player: its buffs carry no user id.
//
// Missing art never stops a cast that can act without it: a clip set or
// child that is missing shows nothing (logged once per name). A kind that
// cannot act at all (an unknown kind, a called or morph row that does not
// exist, no preparation clip for the invincibility) logs once and does
// nothing. A cast that waits (the projectile, the preparation clip) holds
// itself until then.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/BitmapClipManager.h"
#include "battle/skills/QXSkill.h"

class QXMonster;
class QXMonsterSkillTemplate;

class QXMonsterSkill : public QXSkill {
 public:
  static constexpr int SKILL_TYPE_AOE_ADD_DEFENCE = 1;
  static constexpr int SKILL_TYPE_AOE_ADD_SPEED = 2;
  static constexpr int SKILL_TYPE_CALL_MONSTER = 3;
  static constexpr int SKILL_TYPE_AOE_ADD_HP = 4;
  static constexpr int SKILL_TYPE_AOE_REDUCE_TOWER_SPEED = 5;
  static constexpr int SKILL_TYPE_AOE_ADD_TARGET_DEFENCE = 6;
  static constexpr int SKILL_TYPE_AOE_REDUCE_TOWER_ATTACK = 8;
  static constexpr int SKILL_TYPE_STOP_TOWER_ATTACK = 9;
  static constexpr int SKILL_TYPE_MAI_MENG = 10;
  static constexpr int SKILL_TYPE_INVINCIBLE = 11;
  static constexpr int SKILL_TYPE_LUO_XIONG = 12;
  static constexpr int SKILL_TYPE_MIAN_YI_DEBUFF = 13;
  static constexpr int SKILL_TYPE_CONG_CHI = 14;
  static constexpr int SKILL_TYPE_CUI_MIAN_HUA_FENG = 15;
  static constexpr int SKILL_TYPE_CHANGE_TO_ANOTHER_MONSTER = 20;

  static constexpr int SKILL_TARGET_TYPE_EXCEPT_CURRENT_MONSTER = 1;
  static constexpr int SKILL_TARGET_TYPE_CURRENT_MONSTER = 2;
  static constexpr int SKILL_TARGET_TYPE_THE_SAME_ID_EXCEPT_CURRENT_MONSTER = 3;
  static constexpr int SKILL_TARGET_TYPE_TOWER = 4;
  static constexpr int SKILL_TARGET_TYPE_SPECIFIED_MONSTER = 5;

  static inline const std::string SOURCE_MONSTER_SKILL = "monster_skill_";
  static inline const std::string SOURCE_MONSTER_BUFF = "monster_buff_";
  static inline const std::string SOURCE_MONSTER_SKIN = "monster_skin_";
  static inline const std::string SOURCE_MONSTER_SUMMONS = "monster_summons_";
  static inline const std::string ANGRY_BEAR_ASSET = "monster_summons_20066";
  static inline const std::string POLLEN_BUFF_CLIP = "monster_buff_20068";
  static inline const std::string POLLEN_ASSET = "monster_summons_20068";
  static inline const std::string BEAR_ROAR = "bear_roar";
  static constexpr double STOP_TOWER_BULLET_SPEED = 200;

  QXMonsterSkill(std::shared_ptr<QXMonsterSkillTemplate> row, std::int32_t assetId);

  void active(QXMonster& caster);
  int getType() const { return type_; }
  int targetType() const { return targetType_; }

  // The targets of the row's target kind within `range` of the caster, in `out` (emptied first).
  void targets(QXMonster& caster, std::int32_t range, SceneObjectList& out) const;

 private:
  void addBuffs(QXMonster& caster, std::int32_t buffId, bool debuff, std::int32_t value, std::int32_t ms);
  void heal(QXMonster& caster);
  void callMonster(QXMonster& caster);
  void stopNearestTower(QXMonster& caster);
  void invincible(QXMonster& caster);
  void angryBear(QXMonster& caster);
  void immunity(QXMonster& caster);
  void dash(QXMonster& caster);
  void pollen(QXMonster& caster);
  void morph(QXMonster& caster);
  void playSkillAnimation(QXMonster& caster);
  // The cast's clip set ("monster_skill_" + asset id), fetched at the first need.
  std::shared_ptr<BitmapClip> castClip(const std::string& child);
  void cannotAct(const std::string& why) const;

  std::shared_ptr<QXMonsterSkillTemplate> row_;
  int type_ = 0;
  int targetType_ = 0;
  std::int32_t assetId_ = 0;
  BitmapClipManager::BucketHandle clips_;
  bool clipsFetched_ = false;
};
