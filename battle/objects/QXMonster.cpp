#include "battle/objects/QXMonster.h"

#include <algorithm>
#include <cmath>

#include "battle/objects/BattleClips.h"
#include "battle/objects/HeadIconBox.h"
#include "battle/objects/JewBox.h"
#include "battle/objects/QXSceneObjectBitmapColorChange.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "core/QXSession.h"
#include "templates/QXGlobalFunction.h"
#include "battle/skills/QXBaseBuff.h"
#include "battle/skills/QXMonsterSkillTask.h"
#include "core/QXGlobaldef.h"
#include "core/QXCoreServices.h"
#include "core/QXLogger.h"
#include "runtime/Loop.h"
#include "runtime/assets/ClassSpace.h"
#include "enum/KeyPointNames.h"

namespace {
constexpr double kHeadMarkRaise = 20;

// Puts `animation` so that its gravity point lies on `at`.
void placeOnGravity(BaseAnimation& animation, runtime::display::Point at) {
  const auto g = animation.getGravityPoint(false);
  animation.setPosition(at.x - g.x, at.y - g.y);
}

// Keeps an object that may be running this event alive to the event's end
// (without a loop, as in tools, there is no event to wait for).
void releaseAtEventEnd(std::shared_ptr<void> object) {
  if (auto* loop = QXCoreServices::findLoop(); loop && object) loop->deferRelease(std::move(object));
}

// Releases an animation that may be the one running this event.
void releaseAnimation(std::shared_ptr<BaseAnimation>& animation) {
  if (!animation) return;
  animation->dispose();
  releaseAtEventEnd(std::move(animation));
  animation = nullptr;
}
}

QXMonster::QXMonster(std::shared_ptr<const QXMonsterTemplate> row) : monsterTemplate_(std::move(row)) {
  // A hit blink puts one filter on the body, mid-battle: its room is made
  // with the monster.
  getPixels()->reserveFilters(1);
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
  onRoad_ = roadPath_ && !roadPath_->empty();
  sourceName_ = SOURCE_MONSTER + std::to_string(row->assets_id);
  if (auto clips = BattleClips::many(sourceName_)) setClipMap(std::move(clips));
  baseSpeed_ = row->speed;
  changeSpeed();
  baseArmor_ = row->armor_value;
  changeArmor();
  const runtime::display::Point head = getHeadPoint(false);  // "m_br", not mirrored
  boxType_ = boxType;
  if (boxType_ != NONE) {
    auto badge = std::make_shared<JewBox>(boxType_);
    badge->setPosition((clipWidth(ANIMATION_NAME_BR) - badge->width()) / 2, head.y - kHeadMarkRaise);
    headMark_ = badge;
    addChild(headMark_);
    maxHP_ = boxMaxHP(maxHP_, boxType_, static_cast<std::int32_t>(row->life_damage));
  } else if (row->head_icon != 0) {
    headMark_ = std::make_shared<HeadIconBox>(row->head_icon);
    headMark_->setPosition((clipWidth(ANIMATION_NAME_BR) - HeadIconBox::SIZE) / 2, head.y - kHeadMarkRaise);
    addChild(headMark_);
  }
  monsterHP_ = std::make_shared<QXMonsterHP>(head, battle_ && battle_->showMonsterHP);
  addChild(monsterHP_);
  currentHP_ = maxHP_;
  monsterHP_->setVisible(false);
  lastTime_ = lastTime;
  monsterBornTick_ = nowTick();
  const auto last = static_cast<std::int32_t>(roadPath_->size()) - 1;
  QXSceneObjectMoveDriver::Walker& walker = *this;
  mover_ = &walk_.emplace(walker, std::move(world), speed_, roadPath_, last);
  // One task per skill row, in the row's order, counting from the creation tick.
  for (const auto& skill : row->getMonsterSKillTemplateList())
    skillTasks_.push_back(std::make_shared<QXMonsterSkillTask>(*this, skill, row->assets_id, monsterBornTick_));
}

QXMonster::~QXMonster() = default;

double QXMonster::clipWidth(const std::string& name) const {
  const auto clip = getMovie(name);
  return clip ? clip->width() : 0;
}

void QXMonster::endCreate(QXProxyTimerManager* clock) {
  marks_.showPositive(resistances_.get(), *this);
  marks_.showNegative(resistances_.get(), *this, getHeadPoint(false));
  if (mover_ && clock) mover_->startMoveSceneObject(*clock);
}

const std::shared_ptr<BitmapClip>& QXMonster::getCurrentMovie() {
  // The walk clip in use, from the monster's own clips while a swap is in force.
  const auto& clips = changeBitmapLock_ && savedClipMap_ ? savedClipMap_ : clipMap();
  // Asked on every range test of every tower and every step of a bullet aimed
  // at the monster: looked up only when the name or the dictionary changed.
  if (keyName_ != currentAnimationName_ || keyMap_ != clips) lookUpKeyClip(clips);
  return keyClip_ ? keyClip_ : defaultMovie();
}

void QXMonster::lookUpKeyClip(const BitmapClipManager::BucketHandle& clips) {
  keyName_ = currentAnimationName_;
  keyMap_ = clips;
  keyClip_ = nullptr;
  if (clips)
    if (const auto it = clips->find(*currentAnimationName_); it != clips->end()) keyClip_ = it->second;
}

void QXMonster::refile() {
  if (battle_ && battle_->refileMonster) battle_->refileMonster(*this);
}

void QXMonster::showBeingAimedLogo() { marks_.showFocus(*this, getHeadPoint(false)); }

void QXMonster::playMaiMengAnimation() {
  if (!maiMengAnimation_) {
    auto clip = getMovie(ANIMATION_NAME_MAI_MENG);
    if (!clip) return;
    refile();
    maiMengAnimation_ = std::make_shared<BaseAnimation>(clip);
    const bool above =
        QXGlobalFunction::getSkillFloorType(clip.get()) == QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS;
    addObjectChild(maiMengAnimation_, above);
    placeOnGravity(*maiMengAnimation_, getGravityPoint(false));
    maiMengAnimation_->setMouseEnabled(false);
  }
  if (mover_) mover_->setStopForActiveSkill(true);
  getPixels()->setVisible(false);
  maiMengAnimation_->setVisible(true);
  canNotAddDebuff_ = true;
  maiMengAnimation_->addLastFrameScript([this](BaseAnimation& animation) {
    animation.setVisible(false);
    getPixels()->setVisible(true);
    canNotAddDebuff_ = false;
    if (mover_) mover_->setStopForActiveSkill(false);
  });
  if (!maiMengAnimation_->isPlaying()) maiMengAnimation_->play(true, currentAnimationType_);
}

void QXMonster::changeBitmapMovie(BitmapClipManager::BucketHandle clips) {
  if (changeBitmapLock_) return;
  changeBitmapLock_ = true;
  changeBitmapMovieOffest_ = {};
  if (clips && mover_) {
    const auto own = getMovie(*currentAnimationName_);
    const auto it = clips->find(*currentAnimationName_);
    if (own && it != clips->end()) {
      const auto from = own->getPoint(KeyPointNames::POINT_NAME_GRAVITY_POINT, currentAnimationType_);
      const auto to = it->second->getPoint(KeyPointNames::POINT_NAME_GRAVITY_POINT, currentAnimationType_);
      changeBitmapMovieOffest_ = {to.x - from.x, to.y - from.y};
      mover_->setLogicX(mover_->getLogicX() - changeBitmapMovieOffest_.x);
      mover_->setLogicY(mover_->getLogicY() - changeBitmapMovieOffest_.y);
    }
  }
  QXSceneObject::changeBitmapMovie(std::move(clips));
}

void QXMonster::restoreBitmapMovie() {
  if (!changeBitmapLock_) return;
  changeBitmapLock_ = false;
  QXSceneObject::restoreBitmapMovie();
  if (mover_) {
    mover_->setLogicX(mover_->getLogicX() + changeBitmapMovieOffest_.x);
    mover_->setLogicY(mover_->getLogicY() + changeBitmapMovieOffest_.y);
  }
}

void QXMonster::update(int tick) {
  if (!dead()) {
    if (lastTime_ > 0 && static_cast<double>(tick - monsterBornTick_) * TICK_MS >= lastTime_) {
      dispose();
      return;
    }
    // Most monsters have no skill: no offer to make. The clock's tick is the battle's.
    if (activity() && mayOfferSkillTasks()) offerSkillTasks(QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS, tick);
  }
  if (!isDisposed()) AbstractAnimation::update(tick);
}

void QXMonster::activeMonsterSkillTask(int timing) {
  if (mayOfferSkillTasks()) offerSkillTasks(timing, nowTick());
}

void QXMonster::askSkillTasks(int timing, std::int32_t tick) {
  const bool timed = timing == QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS;
  // The first tick an offer of timing 3 can cast at, from the tasks this
  // offer asked; kept only when none of them cast, and nothing else moves it.
  std::int64_t from = QXMonsterSkillTask::NO_TICK;
  bool cast = false;
  if (!monsterTemplate_->monsterSkillIsSerial()) {
    // By position over the tasks there at the start: a cast may add tasks, which wait for the next offer.
    // Tasks are only ever added, and a monster ended by a cast lives to the end of the event, so
    // each task outlives its cast without a hold of its own.
    for (std::size_t i = 0, n = skillTasks_.size(); i < n; ++i) {
      QXMonsterSkillTask& task = *skillTasks_[i];
      cast = task.activeSkill(timing, tick) || cast;
      if (timed && !cast) from = std::min(from, task.firstTimedCastTick());
    }
  } else {
    const auto n = static_cast<std::int32_t>(skillTasks_.size());
    QXMonsterSkillTask& task = *skillTasks_[static_cast<std::size_t>(skillTaskIndex_ % n)];
    cast = task.activeSkill(timing, tick);
    if (cast) {
      ++skillTaskIndex_;
      for (const auto& each : skillTasks_) each->resetLastActiveSkillTick(tick);
    } else if (timed) {
      from = task.firstTimedCastTick();
    }
  }
  // A cast may have changed anything: the next offer of timing 3 is made and tells again.
  if (cast)
    timedOfferFrom_ = QXMonsterSkillTask::ANY_TICK;
  else if (timed)
    timedOfferFrom_ = from;
}

void QXMonster::changeSpeed() {
  gridSpeed_ = battle_ && battle_->speedFormula ? battle_->speedFormula(baseSpeed_, speedEffect_ + oneceSpeedEffect_)
                                                : baseSpeed_;
  speed_ = gridSpeed_ * ROAD_STEP;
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

void QXMonster::setBaseSpeed(double speed) {
  baseSpeed_ = std::min(speed, monsterTemplate_->speed);
  changeSpeed();
}

void QXMonster::restoreBaseSpeed() {
  baseSpeed_ = monsterTemplate_->speed;
  changeSpeed();
}

std::int32_t QXMonster::getTowerSkillCount(const QXTower& tower) const {
  const auto it = towerSkillCountMap_.find(std::weak_ptr<const void>(tower.weak_from_this()));
  return it == towerSkillCountMap_.end() ? 0 : it->second;
}

void QXMonster::addTowerSkillCount(const QXTower& tower) {
  ++towerSkillCountMap_[std::weak_ptr<const void>(tower.weak_from_this())];
}

const QXGrid* QXMonster::getNextGrid() const {
  if (!mover_ || !roadPath_) return nullptr;
  const std::int32_t index = mover_->getRoadPathIndex();
  if (index < 0 || index >= static_cast<std::int32_t>(roadPath_->size())) return nullptr;
  return mover_->gridAt((*roadPath_)[static_cast<std::size_t>(index)].pos);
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

void QXMonster::setPetrifaction(bool v) {
  // Grey: each channel 0.3 red + 0.59 green + 0.11 blue, alpha kept.
  if (v) setFilters({runtime::display::ColorMatrixFilter{QXGlobaldef::BLACK_WHITE_FILTER}});
  else setFilters({});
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

runtime::display::Point QXMonster::walkGravityPoint() { return getGravityPoint(false); }

void QXMonster::walkPlace(double x, double y) { setPosition(x, y); }

void QXMonster::walkRefile() { refile(); }

void QXMonster::walkArrived() { activeMonsterSkillTask(QXGlobaldef::SKILL_CAST_TIMING_SPECIFIED_GRID); }

void QXMonster::walkFrame(int direction) {
  switch (direction) {
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_NORTHEAST: currentAnimationName_ = &ANIMATION_NAME_TR; currentAnimationType_ = 0; break;
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_SOUTHEAST: currentAnimationName_ = &ANIMATION_NAME_BR; currentAnimationType_ = 0; break;
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_NORTHWEST: currentAnimationName_ = &ANIMATION_NAME_TR; currentAnimationType_ = 1; break;
    case QXSceneObjectMoveDriver::MOVE_DIRECTION_SOUTHWEST: currentAnimationName_ = &ANIMATION_NAME_BR; currentAnimationType_ = 1; break;
    default: break;
  }
  if (!clipMap() || clipMap()->empty()) return;
  // The same walk clip as last step: release one frame without comparing names.
  if (currentAnimationName_ == playedAnimationName_ && replayCurrent(currentAnimationType_)) return;
  playFrame(*currentAnimationName_, currentAnimationType_);
  playedAnimationName_ = currentAnimationName_;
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
  // Petrified: half from a tower's own hit, one and a half from anything else
  // (a warrior skill too, though its damage is credited to its tower).
  const bool towerHit = tower != nullptr && static_cast<QXAttacker*>(tower) == attacker;
  if (isPetrifaction()) d *= towerHit ? 0.5 : 1.5;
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
                      crit ? "<font color='#FFFF00' size='16' face='宋体'><B>" + QXGlobalFunction::getLocalMessage("baoji") +
                                 "</B></font>"
                           : "<font color='#FF8245' size='14' face='宋体'><B>" + std::to_string(lost) + "</B></font>",
                      0);
  }
  // The hit blink (display only), while a battle is open.
  if (BattleContext::find())
    if (auto self = std::static_pointer_cast<QXSceneObject>(weak_from_this().lock()))
      QXSceneObjectBitmapColorChange::colorTrancsform(self);
}

void QXMonster::die(const std::string& userID, QXTower* killer) {
  getPixels()->setVisible(false);
  hideLayers();
  marks_.hide();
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
  // A death skill that replaced the monster (a morph) has already released it.
  if (!released_) playDeadAnimation();
  if (battle_->showText)
    battle_->showText(*this, "<font color='#FFFF00' size = '18'><b>+" + std::to_string(credited) + "</b></font>", 20);
}

void QXMonster::playDeadAnimation() {
  auto clip = deadBitmapMovie_ ? deadBitmapMovie_ : BattleClips::one(DEFAULT_DIE_ANIMATION);
  if (!clip) {
    kill();  // a battle without the death clip ends the monster at once
    return;
  }
  deadAnimation_ = std::make_shared<BaseAnimation>(std::move(clip));
  deadAnimation_->setMouseEnabled(false);
  addChild(deadAnimation_);
  placeOnGravity(*deadAnimation_, getGravityPoint(false));
  deadAnimation_->addLastFrameScript([this](BaseAnimation&) { kill(); });
  deadAnimation_->play(true, TYPE_NONE);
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
          battle_->showText(*this,
                            "<font color='#DB3426' size='14' face='宋体'><B>" +
                                QXGlobalFunction::getLocalMessage("immunity") + "</B></font>",
                            0);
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
  // The scene may drop its last hold of the monster in removeMonster: it stays
  // alive to the end of this event.
  releaseAtEventEnd(weak_from_this().lock());
  if (monsterHP_) {
    monsterHP_->onRemove();
    monsterHP_.reset();
  }
  releaseAnimation(maiMengAnimation_);
  if (mover_) mover_->stopMoveSceneObject();
  hideLayers();
  marks_.hide();
  // Filed at its present place first: the removal looks for it in that strip.
  refile();
  if (battle_ && battle_->removeMonster) battle_->removeMonster(*this);
  QXSceneObject::dispose();
  releaseAnimation(deadAnimation_);
  roadPath_.reset();
  onRoad_ = false;
  towerSkillCountMap_.clear();
}
