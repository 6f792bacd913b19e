#pragma once
// One cast of a warrior's skill: made by its tower when a shot's skill
// chance hits (tower, target, the tower's asset id, the warrior row's
// skill_speed), activated once at the tower's casting tick (`active`), then
// doing what the skill row's type says: stronger or armour-piercing
// bullets, area damage near the tower or the monster hit, buffs on towers
// in range, debuffs on monsters, summons. The skill is the attacker of all
// the damage it causes, also later through its debuffs, so its hits and
// kills count for its tower (`getTower`); it hands its hits to the tower's
// talents.
//
// Every list attack of the skill first draws the tower's critical roll,
// also for 0 damage and an empty list, then hurts the list through the skill
// base. Once the tower is gone or inactive the skill deals nothing and draws
// nothing; the buffs it put already run on.
//
// Draw order within a cast: the critical roll of each list attack, the
// talents' draws as each hand-off is made, then the type's own chance
// (types 17, 21, 27, 28) where the type's steps place it.
//
// Two types put towers on the map through the scene: 16 summons a warrior on
// the target's cell (`QXScene::addTowerBySkill`), 23 swaps the tower for a
// copy of another warrior of its player until the skill's timer brings it
// back (the scene keeps the skill until then).
//
// Pictures come from the bundle "bullet_" + sourceID ("skill_cast",
// "skill_explode", "buff", "buff_1", "buff_2", "aoe_explode",
// "mc_monsterDeadAnimation"); a missing bundle or clip shows nothing and
// changes nothing else. Skill bullets arrive through `onBulletShootOnMonster`.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/BitmapClipManager.h"
#include "battle/objects/QXTowerBattle.h"
#include "battle/skills/QXSkill.h"

class BitmapClip;
class QXBattleWarriorInfo;
class QXProxyTimer;
class QXBaseBuff;
class QXMonster;
class QXSkillInfo;
class QXTower;

class QXWarriorSkill : public QXSkill, public QXTowerSkillShot {
 public:
  static constexpr std::int32_t SKILL_SETTLEMENT_TIME = 500;
  static inline const std::string SKILL_BULLET = "skill_bullet";
  static inline const std::string SKILL_CAST = "skill_cast";
  static inline const std::string SKILL_EXPLODE = "skill_explode";
  static inline const std::string BUFF = "buff";
  static inline const std::string AOE_EXPLODE = "aoe_explode";

  // Both must be owned by std::shared_ptr; the battle's hooks fly the skill bullets.
  QXWarriorSkill(QXTower& tower, QXMonster& target, std::int32_t sourceID, std::int32_t skillBulletSpeed,
                 std::shared_ptr<QXTowerBattle> battle = nullptr);
  ~QXWarriorSkill() override;

  void active() override;
  const std::shared_ptr<QXSceneObject>& target() const override { return target_; }
  std::shared_ptr<QXMonster> getMonster() const;
  std::shared_ptr<QXTower> getTower() const { return tower_.lock(); }
  std::int32_t getType() const { return type; }
  // The tower credited with an attacker's damage and kills: a tower itself,
  // a live or sold warrior skill's tower, a soul entity's tower; null for any
  // other attacker. The
  // monsters' battle hooks answer `towerBehind` with it.
  static QXTower* towerBehind(QXAttacker* attacker);
  const std::shared_ptr<QXSkillInfo>& skillInfo() const { return skillInfo_; }

  using QXSkill::attackSceneObjectList;
  void attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore,
                             const OnHit& onHit) override;

  // The arrival effect of a skill bullet at a monster (the bullet's listener).
  void onBulletShootOnMonster(QXSceneObject& monster);

  std::int32_t type = 0;
  std::int32_t attack = 0;
  std::int32_t sourceID = 0;
  std::int32_t skillBulletSpeed = 0;

 private:
  std::shared_ptr<QXTower> liveTower() const;
  SceneObjectList monstersInRange(QXSceneObject& centre, double range) const;
  SceneObjectList towersInRange(QXSceneObject& centre, double range) const;
  // The skill bullet at the target with a damage and an armour ignore.
  void shootMonster(std::int32_t damage, std::int32_t armorIgnore = 0);
  void onAttackMonster(QXSceneObject& monster);
  template <class Buff>
  std::shared_ptr<Buff> makeBuff(QXSceneObject& owner, std::int32_t buffId, double lifeMs, std::int32_t effect,
                                 const std::string& clip = BUFF);
  void buffTowers(QXTower& tower, std::int32_t buffId);
  void removeSceneObjectBuff(const SceneObjectList& monsters);
  // Type 23 (QXWarriorSkillCopy.cpp): the caster steps off for a copy of another of its player's warriors.
  void copyTower(QXTower& tower);
  std::shared_ptr<QXBattleWarriorInfo> getCopyTowerBattleWarriorInfo();
  void onCopyTowerTimer();
  // Type 16: a summoned warrior on the target's cell.
  void summonWarrior(QXTower& tower);
  // The summons of types 22, 24 and 29.
  void makeFireCircle(QXTower& tower);
  void throwKnives();
  void rideHorse(QXTower& tower);
  void playSound(const std::string& suffix) const;
  void playSkillAnimation();
  void playEffectAnimation(QXSceneObject& object);
  std::shared_ptr<BitmapClip> bundleClip(const std::string& name);

  std::weak_ptr<QXTower> tower_;
  std::shared_ptr<QXSceneObject> target_;
  std::weak_ptr<QXTowerBattle> battle_;
  std::shared_ptr<QXSkillInfo> skillInfo_;
  BitmapClipManager::BucketHandle bitmapMovieMap_;
  bool bundleLooked_ = false;
  std::unique_ptr<QXProxyTimer> copyTimer_;
};
