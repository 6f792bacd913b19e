/*
 * Runs the common life of an object that a skill leaves on the map, with virtual hooks where
 * subclasses add their work. Control goes from endCreate to the end of the creation clip, then to
 * completeCreation, which starts the life timer and hands over to the subclass. After that the
 * battle clock drives it through the timers and, for a walker, through update, which asks
 * getNextGrid for cells. Stage, life and walk state are shared by these paths, and dispose winds
 * all of them up. The object must be owned by a shared_ptr before endCreate, since most steps call
 * shared_from_this.
 */
#include "battle/skills/summons/QXSummons.h"

#include <algorithm>

#include "battle/objects/BaseAnimation.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXSkill.h"
#include "core/LOGGER.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"

using runtime::cutInt32;
using runtime::display::Point;

namespace {

QXProxyTimerManager& battleClock() { return QXProxyTimerManager::defaultInstance(); }

int ticksOf(double ms) { return battleClock().timeTransformTick(cutInt32(ms)); }

}  // namespace

QXSummons::QXSummons(std::string user, const std::string& assetName) : userID(std::move(user)) {
  setClipMap(QXSkill::assetClips(assetName));
  bodyClip_ = clip(SKILL);
  mouseEnabled(false);
}


QXSummons::~QXSummons() {
  // Dropped with its battle while walking: the clock must not call it any more.
  if (walkClock_) walkClock_->removeTask(*this);
}

std::shared_ptr<BitmapClip> QXSummons::clip(const std::string& name) const {
  const auto& clips = clipMap();
  if (!clips) return nullptr;
  const auto found = clips->find(name);
  return found == clips->end() ? nullptr : found->second;
}

int QXSummons::currentTick() { return battleClock().getCurrentTick(); }

QXSummons::SceneObjectList QXSummons::monstersInRange(Point point, double range) {
  auto found = QXGlobalFunction::getObjectListInPointRange(point, cutInt32(range),
                                                           QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER);
  return found ? *found : SceneObjectList{};
}

// The result is a reference, so the walking clip is stored in walkClip_ first; returning the local
// would dangle. A direction the asset has no clip for falls back to the body clip, then to the
// default movie.
const std::shared_ptr<BitmapClip>& QXSummons::getCurrentMovie() {
  if (currentAnimationName_ != SKILL) {
    if (auto walking = clip(currentAnimationName_)) {
      walkClip_ = walking;
      return walkClip_;
    }
  }
  return bodyClip_ ? bodyClip_ : defaultMovie();
}

void QXSummons::keepInBattle() {
  // kept_ is set only when a battle was found, so a call without one can be repeated later, while
  // a second successful call cannot list the summons twice.
  if (kept_) return;
  if (BattleContext* battle = BattleContext::find()) {
    kept_ = true;
    battle->summons.push_back(std::static_pointer_cast<QXSceneObject>(shared_from_this()));
  }
}

void QXSummons::endCreate() {
  keepInBattle();
  playCreatingAnimation();
  locateToGrid();
  addToStage();
  if (!clip(CREATING)) {
    // Nothing would ever end it or make it work: it counts as created, where it stands.
    LOGGER_WARN("[QXSummons.endCreate]no creating clip: created at once");
    completeCreation();
  }
}

// Adds the picture as a child so that its reference point falls on the summons' own. With the
// summons' point at (50, 80) and the picture's at (20, 30), the child goes to (30, 50).
std::shared_ptr<BaseAnimation> QXSummons::placed(const std::shared_ptr<BitmapClip>& picture) {
  auto animation = std::make_shared<BaseAnimation>(picture);
  const Point at = getGravityPoint(false);
  const Point gravity = animation->getGravityPoint(false);
  animation->setPosition(at.x - gravity.x, at.y - gravity.y);
  addChild(animation);
  return animation;
}

void QXSummons::playCreatingAnimation() {
  if (!canPlayCreatAnimation_) return;
  canPlayCreatAnimation_ = false;
  auto picture = clip(CREATING);
  if (!picture) return;
  creating_ = placed(picture);
  // The callback holds the summons weakly, so a playing clip does not prolong its life; if the
  // summons is gone when the clip ends, nothing happens.
  std::weak_ptr<QXSummons> self = std::static_pointer_cast<QXSummons>(shared_from_this());
  QXSkill::playOnceAndRelease(creating_, [self] {
    if (auto summons = self.lock()) {
      summons->creating_ = nullptr;
      summons->completeCreation();
    }
  });
}

void QXSummons::completeCreation() {
  // A creation clip may still reach its end after dispose, which does not stop it; this test keeps
  // such a late end from starting timers on a dead summons.
  if (created_ || isDisposed()) return;
  created_ = true;
  // The life timer comes before the hook because the hook may settle at once and even dispose the
  // summons; dispose can then stop a timer that already exists, and none is started afterwards.
  startLastTimeToolTimer();
  onCreateComplete();
}

void QXSummons::playStandAnimation() {
  if (!stand_) {
    auto picture = clip(SKILL);
    if (!picture) return;
    stand_ = placed(picture);
  }
  stand_->play(false);
}

void QXSummons::playExplodeAnimation(QXSceneObject& monster) {
  auto picture = clip(EXPLODE);
  auto& scene = QXSession::currentScene();
  if (!picture || !scene || !monster.activity()) return;
  auto animation = std::make_shared<BaseAnimation>(picture);
  const Point at = monster.getGravityPoint(true);  // in the coordinates of the scene's layers
  const Point gravity = animation->getGravityPoint(false);
  animation->setPosition(at.x - gravity.x, at.y - gravity.y);
  scene->addChild(animation);
  QXSkill::playOnceAndRelease(animation);
}

void QXSummons::startSettlementTimer(double ms) {
  // The timer object stays after destroySettlementTimer, so settlements that were stopped cannot
  // be started again by a second call.
  if (settlementTimer_) return;
  settlementTimer_ = std::make_unique<QXProxyTimer>(battleClock(), ticksOf(ms), 0);
  std::weak_ptr<QXSummons> self = std::static_pointer_cast<QXSummons>(shared_from_this());
  settlementTimer_->setOnTimer([self](QXProxyTimer&) {
    if (auto summons = self.lock(); summons && !summons->isDisposed()) summons->onSettlementTimer();
  });
  // The timer runs before the first settlement, so a settlement that disposes the summons finds it
  // and stops it.
  settlementTimer_->start();
  onSettlementTimer();
}

void QXSummons::destroySettlementTimer() {
  if (settlementTimer_) settlementTimer_->stop();
}

void QXSummons::startLastTimeToolTimer() {
  // With a life of 0 or less the summons stays until something else disposes it, for example a
  // road that runs out in getNextGrid.
  if (lastTimeTimer_ || lastTime_ <= 0) return;
  lastTimeTimer_ = std::make_unique<QXProxyTimer>(battleClock(), ticksOf(lastTime_), 1);
  std::weak_ptr<QXSummons> self = std::static_pointer_cast<QXSummons>(shared_from_this());
  lastTimeTimer_->setOnTimer([self](QXProxyTimer&) {
    auto summons = self.lock();
    if (!summons || summons->isDisposed()) return;
    // The hook runs before dispose, while the attacker and the place on the stage are still there
    // to be used.
    summons->onTimeOver();
    summons->dispose();
  });
  lastTimeTimer_->start();
}

void QXSummons::destroyLastTimeTimer() {
  // The timer is stopped, not deleted: this can be reached through dispose from the timer's own
  // callback, and deleting it there would destroy the function that is running.
  if (lastTimeTimer_) lastTimeTimer_->stop();
}

bool QXSummons::lifeTimerRunning() const { return lastTimeTimer_ && !lastTimeTimer_->isStop(); }
bool QXSummons::settlementTimerRunning() const { return settlementTimer_ && !settlementTimer_->isStop(); }

void QXSummons::changeLastTime(std::int32_t ms) {
  // Before creation is complete no life timer runs, so the call changes nothing, not even
  // lastTime_; setLastTime is the way to set the length up to then.
  if (!lifeTimerRunning()) return;
  lastTime_ = ms;
  lastTimeTimer_->setDelayTick(std::max(0, ticksOf(ms)));
}

Point QXSummons::getPointByGrid(const QXGrid& cell) { return pointOnCell(cell, getGravityPoint(false)); }

// Example: scene width 1000, layout point (60, 36) and reference (20, 30) give x = 500 + 60 - 20 =
// 540 and y = 150 + 12 + 36 - 30 = 168. Without a map the reference point lands on the origin.
Point QXSummons::pointOnCell(const QXGrid& cell, Point reference) {
  auto& scene = QXSession::currentScene();
  const MapData* map = scene ? scene->battleMapData() : nullptr;
  if (!map) return {-reference.x, -reference.y};
  const Point layout = map->getGridLayoutPoint(cell.rowIndex, cell.colIndex);
  return {scene->mapWidth() / 2 + layout.x - reference.x, MAP_PADDING_TOP + HALF_GRID_HEIGHT + layout.y - reference.y};
}

void QXSummons::locateToGrid() {
  if (!beginGrid_) return;
  const Point at = getPointByGrid(*beginGrid_);
  setPosition(at.x, at.y);
}

void QXSummons::addToStage() {
  auto& scene = QXSession::currentScene();
  if (!scene) return;
  auto self = std::static_pointer_cast<QXSceneObject>(shared_from_this());
  switch (layerType_) {
    case QXGlobaldef::BATTLE_CHILD_TYPE_ABOVE_UI:
      scene->addChild(self);  // over everything the scene shows
      break;
    case QXGlobaldef::BATTLE_CHILD_TYPE_ABOVE_SCENE_OBJECT:
      scene->addChildAboveObject(self);
      break;
    case QXGlobaldef::BATTLE_CHILD_TYPE_SCENE_OBJECT:
      scene->addSceneObject(self);
      break;
    default:
      scene->addChildBelowObject(self);
      break;
  }
  onStage_ = true;
}

void QXSummons::removeFromStage() {
  if (!onStage_) return;
  onStage_ = false;
  auto& scene = QXSession::currentScene();
  if (layerType_ == QXGlobaldef::BATTLE_CHILD_TYPE_SCENE_OBJECT && scene) {
    // The scene looks for it in the strip of its current position.
    auto self = std::static_pointer_cast<QXSceneObject>(shared_from_this());
    // Steps without a vertical part do not add it again, so it is filed once more by its present
    // position before the removal.
    scene->addSceneObject(self);
    scene->removeSceneObject(*this);
    return;
  }
  if (auto* holder = parent()) holder->removeChild(*this);
}

void QXSummons::startMove() {
  walking_ = true;
  // Without a begin cell the walk is not begun here, yet the summons still joins the clock and
  // gets its updates.
  if (beginGrid_) walk_.begin(beginGrid_, getPointByGrid(*beginGrid_));
  walkClock_ = &battleClock();
  walkClock_->addTask(*this);
}

// The frame name is "skill" in every direction; the direction itself shows through
// getCurrentMovie, which chooses the clip by currentAnimationName_.
void QXSummons::playAnmation() { playFrame(SKILL, 0); }

void QXSummons::chooseDirection(double dx, double dy) {
  const auto& before = walk_.cellBefore();
  const auto& now = walk_.currentCell();
  // When both cells are known they alone decide, with the row before the column: from (3, 5),
  // going to (4, 5) gives "m_br" with type 1 and going to (3, 6) gives "m_br" with type 0. If both
  // are the same cell, the former direction stays. The signs of the step serve only when a cell is
  // missing.
  if (before && now) {
    if (now->rowIndex > before->rowIndex) currentAnimationName_ = M_BR, currentAnimationType_ = 1;
    else if (now->rowIndex < before->rowIndex) currentAnimationName_ = M_TR, currentAnimationType_ = 0;
    else if (now->colIndex > before->colIndex) currentAnimationName_ = M_BR, currentAnimationType_ = 0;
    else if (now->colIndex < before->colIndex) currentAnimationName_ = M_TR, currentAnimationType_ = 1;
    return;
  }
  if (dx < 0 && dy > 0) currentAnimationName_ = M_BR, currentAnimationType_ = 1;
  else if (dx > 0 && dy < 0) currentAnimationName_ = M_TR, currentAnimationType_ = 0;
  else if (dx > 0 && dy > 0) currentAnimationName_ = M_BR, currentAnimationType_ = 0;
  else if (dx < 0 && dy < 0) currentAnimationName_ = M_TR, currentAnimationType_ = 1;
}

void QXSummons::update(int tick) {
  if (!walking_ || isDisposed()) return;
  // Until the walk has started, an update only puts the summons on its begin cell. The two empty
  // functions mean that no next cell is requested, and the result of the step is ignored.
  if (!walk_.started()) {
    locateToGrid();
    if (!onStage_) addToStage();
    walk_.step(tick, speed_, {}, {});
    AbstractAnimation::update(tick);
    return;
  }
  const auto step = walk_.step(
      tick, speed_, [this] { return getNextGrid(); }, [this](const QXGrid& cell) { return getPointByGrid(cell); });
  if (isDisposed()) return;  // the road ended inside getNextGrid
  if (step.moved) {
    // The direction is chosen before the frame is played, so the picture already matches the step
    // being made.
    chooseDirection(step.dx, step.dy);
    playAnmation();
    setPosition(x() + step.dx, y() + step.dy);
    if (step.dy != 0) addToStage();
  }
  AbstractAnimation::update(tick);
}

void QXSummons::dispose() {
  if (isDisposed()) return;
  auto self = shared_from_this();
  // The battle's list may hold the last reference, and dropping it below would destroy the object
  // while it or one of its timers is still executing. The loop therefore keeps a reference for
  // now.
  QXCoreServices::loop().deferRelease(self);
  // The base is disposed first so that isDisposed already holds during the rest, and a nested call
  // returns at the top.
  QXSceneObject::dispose();
  destroyLastTimeTimer();
  destroySettlementTimer();
  walking_ = false;
  if (walkClock_) walkClock_->removeTask(*this);
  walkClock_ = nullptr;
  removeFromStage();
  if (stand_) {
    stand_->stop();
    if (auto* holder = stand_->parent()) holder->removeChild(*stand_);
    stand_->dispose();
    stand_ = nullptr;
  }
  attacker_ = nullptr;
  if (BattleContext* battle = BattleContext::find())
    std::erase_if(battle->summons, [this](const auto& kept) { return kept.get() == this; });
}
