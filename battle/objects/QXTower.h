#pragma once
// A tower on the battle map: a scene object named "TowerInScene", owned by
// the user who placed it. Targeting reads its gravity point and activity;
// skills read its warrior record, its owner's fight data and its star level
// (1 to 6); shooting and states build on it.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXFightTerms.h"
#include "battle/objects/QXSceneObject.h"
#include "core/QXGlobaldef.h"

class QXWarriorSkillTemplate;

class QXTower : public QXSceneObject {
 public:
  explicit QXTower(std::string userID = {}) : userID_(std::move(userID)) {
    setName(std::string(QXGlobaldef::TOWER_NAME_IN_SCENE));
  }
  QXTower(std::string userID, std::shared_ptr<QXBattleWarriorInfo> record,
          std::shared_ptr<const QXFightTerms> fightData)
      : QXTower(std::move(userID)) {
    battleWarriorInfo_ = std::move(record);
    fightData_ = std::move(fightData);
  }
  const std::string& userID() const { return userID_; }
  const std::string& getUserID() const { return userID_; }
  const std::shared_ptr<QXBattleWarriorInfo>& getBattleWarriorInfo() const { return battleWarriorInfo_; }
  const std::shared_ptr<const QXFightTerms>& getFightData() const { return fightData_; }
  std::int32_t getCurrentStarLevel() const { return starLevel_; }
  void setStarLevel(std::int32_t n) {
    if (n >= 1 && n <= QXGlobaldef::TOWER_MAX_STAR_LEVEL) starLevel_ = n;
  }
  // The warrior row's skill chance as a fraction, and its skill row.
  double getSkillProbability() const;
  std::shared_ptr<QXWarriorSkillTemplate> getSkillTemplate() const;
  void playActiveWarriorTalentAnimation() {}
  // Damage dealt: all of it, and the part that took hit points.
  void addDamageStatisticsValue(std::int64_t n) { damageStatistics_ += n; }
  void addEffectiveDamageStatisticsValue(std::int64_t n) { effectiveDamageStatistics_ += n; }
  std::int64_t damageStatistics() const { return damageStatistics_; }
  std::int64_t effectiveDamageStatistics() const { return effectiveDamageStatistics_; }

  // What buffs change: effects summed from the buffs on the tower (its attack,
  // interval and range formulas read them) and the no-attack flag.
  void addAttackEffect(std::int32_t n) { attackEffect_ += n; }
  void addSpeedEffect(std::int32_t n) { speedEffect_ += n; }
  void addShootRangeEffect(std::int32_t n) { shootRangeEffect_ += n; }
  std::int32_t getAttackEffect() const { return attackEffect_; }
  std::int32_t getSpeedEffect() const { return speedEffect_; }
  std::int32_t getShootRangeEffect() const { return shootRangeEffect_; }
  void addSkillMultipleEffect(std::int32_t n) { skillMultipleEffect_ += n; }
  std::int32_t getSkillMultipleEffect() const { return skillMultipleEffect_; }
  void addPrincessPassiveSkillTriggerEffect(std::int32_t n) { princessPassiveSkillTriggerEffect_ += n; }
  std::int32_t getPrincessPassiveSkilTriggerEffect() const { return princessPassiveSkillTriggerEffect_; }
  void setCannotAttack(bool on) { cannotAttack_ = on; }
  bool isTowerCannotAttack() const { return cannotAttack_; }

 protected:
  std::string userID_;
  std::shared_ptr<QXBattleWarriorInfo> battleWarriorInfo_;
  std::shared_ptr<const QXFightTerms> fightData_;
  std::int32_t starLevel_ = 1;
  std::int64_t damageStatistics_ = 0;
  std::int64_t effectiveDamageStatistics_ = 0;
  std::int32_t attackEffect_ = 0, speedEffect_ = 0, shootRangeEffect_ = 0;
  std::int32_t skillMultipleEffect_ = 0, princessPassiveSkillTriggerEffect_ = 0;
  bool cannotAttack_ = false;
};
