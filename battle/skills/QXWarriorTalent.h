#pragma once
// One talent of a tower's warrior (a row of warrior_talent_info by the
// record's talent ids). It rolls its chance, one isHit draw of trigger / 100
// of the fight's generator, when its tower hits (`activeAttackTalent`) and
// when its tower's skill buffs towers or debuffs monsters
// (`activeAuxiliaryTalent`), and on success adds what its kind says:
//   attack kinds 1-12 answer hits: a delayed hit (1), a hit on the nearest
//     other monster (2), an area blow at the kill (3), a barricade (4), a hit
//     stronger at lower HP (5), speed, skill-multiple and range buffs on the
//     tower (6, 8, 12), a delayed hit on the strongest monster (7), a
//     combustion bomb (9), a hit on the whole list (10), chained knives (11);
//   auxiliary kinds 13-24 answer buffs and debuffs: 13-18 buff each tower of
//     the list, 19-24 debuff each monster of it (23 and 24 after one more
//     draw per monster).
// Every talent draws its roll at both events; a kind that does not answer
// the event then does nothing. A hit is "single" (S) when its hit list is
// missing or holds one object at most, else it has several targets (M);
// kinds take one of their values for each.
//
// Draw order: the roll first, then the draws of the effect (the tower's own
// critical rolls of kinds 2, 5 and 10, the per-monster draws of 23 and 24 in
// list order). Nothing, and no draw, while the tower is gone or inactive, for
// a missing or dead monster, or for a missing or empty auxiliary list.
//
// The tower is the attacker of every hit and debuff except the knives (the
// talent itself). Kinds 4, 9 and 11 leave a barricade on the monster's next
// road cell, a combustion bomb on its cell, or chained knives from it.
// The barricade cool-down (value_c ms) is shared by every barricade talent
// of the battle (BattleContext::barricadeTick).
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/QXTowerBattle.h"
#include "battle/skills/QXSkill.h"

class BitmapClip;
class QXGrid;
class QXBaseBuff;
class QXMonster;
class QXTower;
class QXWarriorTalentTemplate;

class QXWarriorTalent : public QXSkill, public QXTowerTalent {
 public:
  static inline const std::string COMMON_BUFF = "warriorTalent_commonBuff";
  static inline const std::string COMMON_HURT = "warriorTalent_commonHurt";
  static inline const std::string ASSETS_PREFIX = "warriorTalent_";

  // Made by the tower it belongs to (which owns it and outlives it).
  QXWarriorTalent(std::shared_ptr<const QXWarriorTalentTemplate> row, QXTower& tower);

  void activeAttackTalent(QXSceneObject* monster, std::int32_t damage, const SceneObjectList* objects) override;
  void activeAuxiliaryTalent(const SceneObjectList* objects) override;

  std::int32_t type = 0;
  std::shared_ptr<const QXWarriorTalentTemplate> warriorTaleTemplate;
  std::string assetsName;
  std::shared_ptr<BitmapClip> commonBuffBitmapMovie;

  // How often the talent asked its tower for the talent clip (display only).
  std::int32_t talentAnimationRequests() const { return talentAnimationRequests_; }

 private:
  bool canActiveTalent() const;
  // The kind's answer to a hit; true when it took place.
  bool attackEffect(QXTower& tower, QXMonster& monster, std::int32_t damage, const SceneObjectList* objects);
  // The kind's buff on a tower of the list, or debuff on a monster of it; true for a debuff put.
  void auxiliaryTowerEffect(QXSceneObject& tower);
  bool auxiliaryMonsterEffect(QXSceneObject& monster);
  void hurtTarget(QXTower& tower, QXSceneObject& target, std::int32_t damage);
  bool makeBarricade(QXMonster& monster, bool single);
  // The scene map's own cell at a monster's cell, or null.
  static std::shared_ptr<QXGrid> mapCellOf(const QXGrid* cell);
  void playHurtAnimation(QXSceneObject& object);
  void playTalentAnimation(QXTower& tower);
  template <class Buff>
  std::shared_ptr<Buff> buffOn(QXSceneObject& owner, std::int32_t buffId, double lifeMs, std::int32_t effect);
  QXTower* liveTower() const;

  QXTower* tower_;
  std::shared_ptr<BitmapClip> hurtBitmapMovie_;
  bool hurtLooked_ = false;
  std::int32_t talentAnimationRequests_ = 0;
};
