#include "battle/objects/QXMonster.h"

#include <algorithm>
#include <cmath>

#include "battle/objects/QXTower.h"
#include "battle/skills/QXBaseBuff.h"
#include "battle/skills/QXMonsterSkillTask.h"
#include "core/QXGlobaldef.h"
#include "core/QXLogger.h"

namespace {
constexpr double kRoadStep = 26;  // QXGrid::GRID_REAL_WIDTH
}

QXMonster::QXMonster(std::shared_ptr<const QXMonsterTemplate> row) : monsterTemplate_(std::move(row)) {
  setName(MONSTER_NAME_IN_SCENE);
  isMonster_ = true;
}

std::int32_t QXMonster::boxMaxHP(std::int32_t maxHP, int boxType, std::int32_t lifeDamage) {
  const bool small = lifeDamage == 1;
  double factor = 1;
  if (boxType == GOLD) factor = small ? 10 : 5;
  else if (boxType == SILVER) factor = small ? 5 : 3;
  else if (boxType == COPPER) factor = small ? 2 : 1.5;
  return static_cast<std::int32_t>(maxHP * factor);
}

QXMonster::QXMonster(std::shared_ptr<Battle> battle, std::int32_t maxHP, std::shared_ptr<const MonsterRoad> road,
                     std::shared_ptr<QXMonsterTemplate> row, std::int32_t dropFood, double lastTime, int boxType,
                     QXSceneObjectMoveDriver::World world)
    : QXMonster(row) {
  battle_ = std::move(battle);
  maxHP_ = maxHP <= 0 ? 1 : maxHP;
  dropFood_ = dropFood;
  roadPath_ = std::move(road);
  sourceName_ = SOURCE_MONSTER + std::to_string(row->assets_id);
  baseSpeed_ = row->speed;
  changeSpeed();
  baseArmor_ = row->armor_value;
  changeArmor();
  boxType_ = boxType;
  if (boxType_ != NONE) maxHP_ = boxMaxHP(maxHP_, boxType_, static_cast<std::int32_t>(row->life_damage));
  monsterHP_ = std::make_shared<QXMonsterHP>(getHeadPoint());
  addChild(monsterHP_);
  currentHP_ = maxHP_;
  monsterHP_->setVisible(false);
  lastTime_ = lastTime;
  monsterBornTick_ = nowTick();
  const auto last = static_cast<std::int32_t>(roadPath_->size()) - 1;
  mover_ = std::make_unique<QXSceneObjectMoveDriver>(std::move(world), speed_, roadPath_, last);
  mover_->setPlayFrameFun([this](int direction) { onFrame(direction); });
  mover_->setMoveEndFun([this] { escape(); });
  mover_->setSceneObjectArriveInGridFun(
      [this] { activeMonsterSkillTask(QXGlobaldef::SKILL_CAST_TIMING_SPECIFIED_GRID); });
}

QXMonster::~QXMonster() = default;

void QXMonster::endCreate(QXProxyTimerManager* clock) {
  if (mover_ && clock) mover_->startMoveSceneObject(*clock);
}

void QXMonster::update(int tick) {
  if (!dead()) {
    if (lastTime_ > 0 && static_cast<double>(tick - monsterBornTick_) * TICK_MS >= lastTime_) {
      dispose();
      return;
    }
    if (activity()) activeMonsterSkillTask(QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS);
  }
  if (!isDisposed()) AbstractAnimation::update(tick);
}

void QXMonster::activeMonsterSkillTask(int timing) {
  if (!canActiveSkill_ || isPetrifaction() || skillTasks_.empty()) return;
  const std::int32_t tick = nowTick();
  if (!monsterTemplate_->monsterSkillIsSerial()) {
    for (const auto& task : std::vector(skillTasks_)) task->activeSkill(timing, tick);
    return;
  }
  const auto n = static_cast<std::int32_t>(skillTasks_.size());
  if (skillTasks_[static_cast<std::size_t>(skillTaskIndex_ % n)]->activeSkill(timing, tick)) {
    ++skillTaskIndex_;
    for (const auto& task : skillTasks_) task->resetLastActiveSkillTick(tick);
  }
}

void QXMonster::changeSpeed() {
  gridSpeed_ = battle_ && battle_->speedFormula ? battle_->speedFormula(baseSpeed_, speedEffect_ + oneceSpeedEffect_)
                                                : baseSpeed_;
  speed_ = gridSpeed_ * kRoadStep;
  if (mover_) mover_->setSpeed(speed_);
  if (speed_ < 0) {
    QXLogger::warn("[QXMonster.changeSpeed]speed < 0, speed = " + std::to_string(speed_));
    speed_ = 0;
  }
}

void QXMonster::changeArmor() {
  const double a = battle_ && battle_->armorFormula ? battle_->armorFormula(baseArmor_, armorEffect_) : baseArmor_;
  armor_ = static_cast<std::int32_t>(a);
  if (armor_ < 0) {
    QXLogger::warn("[QXMonster.changeArmor]armor < 0, armor = " + std::to_string(armor_));
    armor_ = 0;
  }
}

void QXMonster::addSpeedEffect(std::int32_t n) {
  speedEffect_ += n;
  changeSpeed();
}
void QXMonster::setOneceSpeedEffect(std::int32_t n) {
  oneceSpeedEffect_ = n;
  changeSpeed();
}
void QXMonster::addArmorEffect(std::int32_t n) {
  armorEffect_ += n;
  changeArmor();
}

void QXMonster::setBaseSpeed(double speed) {
  baseSpeed_ = std::min(speed, getBaseSpeed());
  changeSpeed();
}

void QXMonster::setPetrifaction(bool v) {
  // Grey: each channel 0.3 red + 0.59 green + 0.11 blue (the display applies the filter).
  if (mover_) mover_->setPetrifaction(v);
}

void QXMonster::locateToMonster(const QXMonster& other) {
  if (!mover_ || !roadPath_) return;
  const auto last = static_cast<std::int32_t>(roadPath_->size()) - 1;
  mover_->setRoadPathIndex(std::max(std::min(other.getCurrentRoadPathIndex() + 1, last), 1));
}

double QXMonster::getMoveDestance() const {
  return mover_ ? static_cast<std::int32_t>(mover_->getMoveDistance()) : moveDestance_;
}

double QXMonster::getLastRoadDestance() const {
  if (!mover_) return lastRoadDestance_;
  if (!roadPath_ || roadPath_->empty()) return 0;
  return mover_->getRoadPathIndex() * kRoadStep;
}

void QXMonster::onFrame(int direction) {
  switch (direction) {
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_NORTHEAST: currentAnimationName_ = ANIMATION_NAME_TR; currentAnimationType_ = 0; break;
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_SOUTHEAST: currentAnimationName_ = ANIMATION_NAME_BR; currentAnimationType_ = 0; break;
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_NORTHWEST: currentAnimationName_ = ANIMATION_NAME_TR; currentAnimationType_ = 1; break;
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_SOUTHWEST: currentAnimationName_ = ANIMATION_NAME_BR; currentAnimationType_ = 1; break;
    default: break;
  }
  if (getMovie(currentAnimationName_)) playFrame(currentAnimationName_, currentAnimationType_);
}

void QXMonster::escape() {
  setVisible(false);
  if (battle_ && battle_->onMonsterLose) battle_->onMonsterLose(*monsterTemplate_);
  dispose();
}

bool QXMonster::negativeResistanceApplies() const {
  if (!resistances_) return false;
  const auto* effects = getEffectBuffTypeListMap();
  for (const auto& [key, row] : *resistances_) {
    if (row->type == MONSTER_RESISTANCE_TYPE_POSITIVE) continue;
    if (getBuffEffectTick(row->buff_type) * TICK_MS >= row->transform_time) continue;
    if (!effects) continue;
    for (const auto& [overlap, list] : *effects)
      for (const auto& buff : list)
        if (buff->buffType() == row->buff_type) return true;
  }
  return false;
}

void QXMonster::hurt(QXAttacker* attacker, const std::string& userID, double damage, std::int32_t armorIgnore,
                     bool crit) {
  if (isInvincible() || !battle_ || !battle_->hasScene || dead() || damage <= 0) return;
  QXTower* tower = attacker && battle_->towerBehind ? battle_->towerBehind(attacker) : nullptr;
  double d = damage;
  if (isPetrifaction()) d *= tower ? 0.5 : 1.5;
  if (negativeResistanceApplies()) d *= 2;
  if (battle_->isBossFight) d *= 1 + 0.1 * battle_->inspireCount;
  const double factor = battle_->damageFactor ? battle_->damageFactor(armor_, armorIgnore, monsterDamageEffect_) : 1;
  const double lostReal = std::ceil(d * factor);
  if (lostReal <= 0) return;
  const auto lost = static_cast<std::int32_t>(lostReal);
  if (firstHurt_) {
    activeMonsterSkillTask(QXGlobaldef::SKILL_CAST_TIMING_FIRST_HURT);
    firstHurt_ = false;
  }
  activeMonsterSkillTask(QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS_FIRST_HURT);
  const auto effective = static_cast<std::int32_t>(std::min<double>(lost, currentHP_));
  if (battle_->addUserDamageStatistics) battle_->addUserDamageStatistics(userID, effective);
  // A sold tower's poison still lands after it left: it is still credited.
  if (tower) {
    tower->addEffectiveDamageStatisticsValue(effective);
    tower->addDamageStatisticsValue(lost);
  }
  currentHP_ -= lost;
  hpShown_ = true;
  if (monsterHP_) monsterHP_->setVisible(true);
  activeMonsterSkillTask(QXGlobaldef::SKILL_CAST_TIMING_HP_LESS_THAN_VALUE);
  if (monsterHP_) monsterHP_->setHP(static_cast<std::int32_t>(currentHP_), maxHP_);
  if (currentHP_ <= 0 && !dead()) {
    if (monsterHP_) {
      removeChild(*monsterHP_);
      monsterHP_.reset();
    }
    die(userID, tower);
    setDead(true);
  }
  if (crit && battle_->addComboCount) battle_->addComboCount();
  if (battle_->showMonsterHurt && battle_->showText) {
    battle_->showText(*this,
                      crit ? "<font color='#FFFF00' size='16' face='宋体'><B>baoji</B></font>"
                           : "<font color='#FF8245' size='14' face='宋体'><B>" + std::to_string(lost) + "</B></font>",
                      0);
  }
}

void QXMonster::die(const std::string& userID, QXTower* killer) {
  belowLayer().setVisible(false);
  aboveLayer().setVisible(false);
  if (mover_) mover_->stopMoveSceneObject();
  setActivity(false);
  if (const auto* list = getBuffList()) {
    for (const auto& buff : BuffList(*list)) {
      settlementBuff(BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD, buff);
      // A buff holds its attacker past the attacker's leaving, so a sold tower still counts.
      if (killer && buff->attacker() && battle_->towerBehind && battle_->towerBehind(buff->attacker().get()) == killer)
        settlementBuff(BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD_BY_CURRENT_TOWER, buff);
    }
  }
  // The drop text shows the energy the scene actually credited (a full store credits less).
  const std::int32_t credited = battle_->onMonsterDead ? battle_->onMonsterDead(userID, *this, killer) : dropFood_;
  activeMonsterSkillTask(QXGlobaldef::SKILL_CAST_TIMING_DEAD);
  // Without a death clip in the battle's class space the monster ends at once.
  kill();
  if (battle_->showText)
    battle_->showText(*this, "<font color='#FFFF00' size = '18'><b>+" + std::to_string(credited) + "</b></font>", 20);
}

void QXMonster::addBuff(const BuffPtr& buff) {
  if (buff->isDebuff()) {
    const std::int32_t type = buff->buffType();
    bool ownPositive = false;
    if (resistances_) {
      const auto it = resistances_->find(type);
      ownPositive = it != resistances_->end() && it->second->type == MONSTER_RESISTANCE_TYPE_POSITIVE;
    }
    if (!ownPositive && battle_ && battle_->resistanceRow) {
      const auto row = battle_->resistanceRow(type);  // keyed by its first column, not by buff_type
      if (row && getBuffEffectTick(type) * TICK_MS >= row->transform_time) {
        if (battle_->showText)
          battle_->showText(*this, "<font color='#DB3426' size='14' face='宋体'><B>immunity</B></font>", 0);
        return;
      }
    }
  }
  QXSceneObject::addBuff(buff);
}

void QXMonster::addHP(std::int32_t n) {
  currentHP_ = std::min<double>(currentHP_ + n, maxHP_);
  if (monsterHP_) monsterHP_->setHP(static_cast<std::int32_t>(currentHP_), maxHP_);
}

void QXMonster::kill() {
  setVisible(false);
  dispose();
}

void QXMonster::dispose() {
  if (released_) return;  // a monster ended twice (killed during a morph) is released once
  released_ = true;
  if (monsterHP_) {
    monsterHP_->onRemove();
    monsterHP_.reset();
  }
  if (mover_) mover_->stopMoveSceneObject();
  belowLayer().setVisible(false);
  aboveLayer().setVisible(false);
  if (battle_ && battle_->removeMonster) battle_->removeMonster(*this);
  QXSceneObject::dispose();
  roadPath_.reset();
}
