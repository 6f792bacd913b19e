/*
 * Runs a horse that hits and slows the monsters around its tower for as long as its tasks keep it
 * alive. Tasks raise and lower the shared attack value, and the settlement reads whatever sum
 * stands at that moment. The slowed list links one settlement to the next, since each begins by
 * undoing the slow of the one before. Disposal undoes what is still lent out: the tower's slot,
 * the clips, the slow and the tasks' attack.
 */
#include "battle/skills/summons/QXHorse.h"

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/summons/QXHorseTask.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"

QXHorse::QXHorse(std::string user, const std::string& assetName) : QXSummons(std::move(user), assetName) {}

QXHorse::~QXHorse() = default;

void QXHorse::addTask(std::int32_t attack, std::int32_t ms) {
  tasks_.push_back(std::make_unique<QXHorseTask>(*this, attack, ms));
  tasks_.back()->active();
  // The new life counts from creation, so the time already lived is added: 50 ticks of 40 ms and a
  // task of 3000 ms give 5000.
  if (lifeTimerRunning()) changeLastTime((currentTick() - createTick_) * QXCellWalk::TICK_MS + ms);
}

void QXHorse::chooseClip() {
  const QXGrid* at = target_ ? target_->getCurrentGrid() : nullptr;
  const auto& from = getBeginGrid();
  directionName_ = MC_HORSE_TR;
  directionFlip_ = 0;
  if (!at || !from) return;
  // The order settles diagonals: from row 3, column 3, a target at (4,4) takes the column test and
  // shows BR unflipped, while (4,2) reaches the row test and shows BR flipped. A target in the
  // same cell keeps the defaults.
  if (at->rowIndex < from->rowIndex) directionName_ = MC_HORSE_TR, directionFlip_ = 0;
  else if (at->colIndex > from->colIndex) directionName_ = MC_HORSE_BR, directionFlip_ = 0;
  else if (at->rowIndex > from->rowIndex) directionName_ = MC_HORSE_BR, directionFlip_ = 1;
  else if (at->colIndex < from->colIndex) directionName_ = MC_HORSE_TR, directionFlip_ = 1;
}

void QXHorse::endCreate() {
  keepInBattle();
  chooseClip();
  auto& scene = QXSession::currentScene();
  if (auto picture = clip(directionName_); picture && scene && tower_) {
    auto animation = std::make_shared<BaseAnimation>(picture);
    const auto at = tower_->getGravityPoint(true);  // in the coordinates of the scene's layers
    const auto gravity = animation->getGravityPoint(false);
    // Subtracting the clip's own gravity point puts that point exactly on the tower's.
    animation->setPosition(at.x - gravity.x, at.y - gravity.y);
    if (QXGlobalFunction::getSkillFloorType(picture.get()) == QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS)
      scene->addChildAboveObject(animation);
    else
      scene->addChildBelowObject(animation);
    animation->play(false, directionFlip_);
    clips_.push_back(animation);
  }
  startLastTimeToolTimer();
  createTick_ = currentTick();
  startSettlementTimer(SKILL_SETTLEMENT_TIME);
}

void QXHorse::releaseSlowed() {
  for (const auto& object : slowed_)
    if (object->activity() && object->isMonster()) static_cast<QXMonster&>(*object).setOneceSpeedEffect(0);
  slowed_.clear();
}

void QXHorse::onSettlementTimer() {
  // Must come before the new search, or a monster that has walked out of range would stay slowed.
  releaseSlowed();
  if (!tower_) return;
  const auto found = monstersInRange(tower_->getGravityPoint(true), range_);
  if (found.empty()) return;
  for (const auto& object : found) {
    // The list was made before the first hit, so a monster may have become inactive since.
    if (!object->activity()) continue;
    if (const auto& attacker = getAttacker()) attacker->attackSceneObject(*object, attack_, 0);
    if (object->isMonster()) static_cast<QXMonster&>(*object).setOneceSpeedEffect(-monsterSpeedEffect_);
  }
  slowed_ = found;
  tower_->activeWarriorAttackTalent(target_.get(), attack_, &slowed_);
}

void QXHorse::dispose() {
  if (isDisposed()) return;
  auto self = shared_from_this();  // the tower's slot may hold the last reference
  if (tower_ && tower_->getSummons().get() == this) tower_->removeSummons();
  destroyLastTimeTimer();
  for (const auto& animation : clips_) {
    animation->stop();
    if (auto* holder = animation->parent()) holder->removeChild(*animation);
    animation->dispose();
  }
  clips_.clear();
  destroySettlementTimer();
  releaseSlowed();
  for (const auto& task : tasks_) task->destroy();  // freed with the horse, after this event
  tower_ = nullptr;
  target_ = nullptr;
  QXSummons::dispose();
}
