/*
 * Builds the battle scene, sets it up from its parameters, and takes it apart again in a fixed
 * order. The constructor makes the display layers; create opens the battle context around the
 * scene, and init then fills the scene data, the map and the operation hooks. Objects enter and
 * leave through add and remove calls that keep the display, the range index and the clock in step.
 * Most of this rests on sceneData_ and mapData_, which dispose empties near its end, after the
 * objects that stand on them. Once disposed_ is set, adding objects or bullets does nothing.
 */
#include "battle/scene/QXScene.h"

#include "battle/scene/QXSceneHud.h"

#include <set>

#include "battle/module/BattleSession.h"
#include <algorithm>

#include "battle/objects/AbstractAnimation.h"
#include "battle/objects/QXBattleEndPointMovie.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXObstacle.h"
#include "battle/objects/QXSceneObject.h"
#include "battle/objects/QXSurfaceElement.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "battle/scene/QXSceneParams.h"
#include "battle/scene/QXSceneRecordedInput.h"
#include "battle/scene/UserOperation.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXFunctionScope.h"
#include "core/QXProxyTimer.h"
#include "core/QXTickClocks.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "battle/scene/QXPrincessUIList.h"
#include "battle/skills/QXPrincessInitiativeSkill.h"
#include "battle/skills/QXPrincessHaloSkill.h"

using runtime::display::Node;

namespace {
// The container is given these two calls in place of knowing scene objects: the first gives the
// depth of a node, its global gravity point's y or, for a plain node, its own y; the second ends
// scene objects and leaves other nodes alone.
QXSceneObjectContainer::ObjectHooks sceneObjectHooks() {
  return {[](const Node& node) {
            auto* object = dynamic_cast<QXSceneObject*>(const_cast<Node*>(&node));
            return object ? object->getGravityPoint(true).y : node.y();
          },
          [](Node& node) {
            if (auto* object = dynamic_cast<QXSceneObject*>(&node)) object->dispose();
          }};
}

}  // namespace

QXScene::QXScene(double height)
    : below_(std::make_shared<runtime::display::Group>()),
      container_(std::make_shared<QXSceneObjectContainer>(height, QXSceneObjectContainer::DEFAULT_LONGITUDE,
                                                          sceneObjectHooks())),
      bullets_(std::make_shared<runtime::display::Group>()),
      shootLines_(std::make_shared<runtime::display::Group>()),
      above_(std::make_shared<runtime::display::Group>()),
      bus_(std::make_unique<QXFunctionScope>()) {
  bullets_->reserveChildren(BULLET_ROOM);
  // These four layers and their children take no mouse input, which leaves container_ as the only
  // layer that can be tapped.
  for (const auto& layer : {below_, bullets_, shootLines_, above_}) {
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
  }
  // The order of adding is the drawing order: later layers cover earlier ones, so bullets and
  // shoot lines pass over the objects.
  addChild(below_);
  addChild(container_);
  addChild(bullets_);
  addChild(shootLines_);
  addChild(above_);
  sceneData_.bitmapSmoothing = QXSession::BITMAP_SMOOTHING();
  registerBroadcasts();
}

// Ending objects is dispose's work, run by the battle while it still lives;
// a scene dropped without it only frees them and leaves the clocks.
QXScene::~QXScene() {
  // A scene may be freed after its context or before any clock was made, so both are checked
  // before the timer manager is used.
  if (QXContext::hasCurrent() && QXContext::current().tickClocks().defaultInstance) {
    QXProxyTimerManager::defaultInstance().removeTask(*this);
  }
}

// The context is opened here and not in the constructor because it takes the shared pointer, which
// does not exist until construction is over.
std::shared_ptr<QXScene> QXScene::create(std::shared_ptr<QXRandomSeed> seed, double height) {
  auto scene = std::make_shared<QXScene>(height);
  BattleContext::open(scene, std::move(seed));
  scene->installAppEvent();
  return scene;
}

// The order matters: the tollgate row comes first, since isTrialsFight reads it, and the map size
// must be stored before the grids and surface marks are laid out.
void QXScene::init(const Params& params) {
  // Scene data.
  sceneData_.currentTollgateTemplate = params.tollgateTemplate;
  sceneData_.tollgateStar = params.tollgateStar;
  sceneData_.createBatchMonsterBornTemplateMap(params.monsterBornTemplates);
  sceneData_.firstBatchIndex = 1;
  sceneData_.setBatchIndex(params.firstBatchIndex > 0 ? params.firstBatchIndex : 1);
  sceneData_.randomTollagte = params.randomTollagte;
  sceneData_.fightDataList = params.fightDataList;
  sceneData_.delay = params.battleBeginDelay;
  const QXTollgateTemplate* tollgate = params.tollgateTemplate.get();
  sceneData_.currentObstacleData.setValue(tollgate ? tollgate->obstacle_num : 0);
  // Trials fights get 22000 between waves, every other type 10000; with no tollgate row
  // isTrialsFight is false.
  sceneData_.nextBatchCoolingTime = isTrialsFight() ? 22000 : 10000;
  isTestPlatform_ = params.isTestPlatform;
  formulas_ = params.formulas;
  fightInputs_ = params.fightInputs;
  boxRandom_ = params.boxRandom;
  battleWarriorInfos_ = params.battleWarriorInfos;
  mapWidth_ = params.mapWidth;
  mapHeight_ = params.mapHeight;

  // Grid and roads.
  if (params.gridTeplateMap && tollgate) {
    // Without a grid map or a tollgate row mapData_ stays null, and users such as addDecorators
    // and getCenterRect check for that.
    mapData_ = std::make_shared<MapData>(tollgate->row_num, tollgate->col_num);
    mapData_->setSceneWidth(mapWidth_);
    mapData_->createGrids(*params.gridTeplateMap);
    recomputeRoads();
    addSurfaceElements();
  }

  // The instant win is a test-platform tool.
#ifdef QX_TEST_PLATFORM_TOOLS
  stopImmediateVisible_ = params.fightOverImmediate != 0;
#endif

  // The first row of wave 1 pays its begin food, whatever the first wave index.
  if (const auto wave1 = sceneData_.batchMonsterBornTemplateMap.find(1);
      wave1 != sceneData_.batchMonsterBornTemplateMap.end() && !wave1->second.empty()) {
    sceneData_.firstMonsterBornTemplate = wave1->second.front();
    // The food is added to what fightPowerData already holds, not set, so running init twice on
    // one scene would pay it twice.
    sceneData_.fightPowerData.setValue(sceneData_.fightPowerData.getValue() +
                                       sceneData_.firstMonsterBornTemplate->begin_food.getValue());
  }

  // Obstacles: online only the leader sees them.
  if (isOnlineFight()) sceneData_.fightLeaderUserID = params.fightLeaderUserID;
  // The leader id has to be stored before this line, as isLeader compares against it. With 3
  // obstacles an offline fight shows them; an online one does so only for the leader.
  sceneData_.showObstacle =
      sceneData_.currentObstacleNum() > 0 && (!isOnlineFight() || isLeader());
  stoneButtonVisible = tollgate && tollgate->is_autostone != 0 && sceneData_.showObstacle;

  // Life count; the test platform's extra lives exist in development builds only.
  std::int32_t life = tollgate ? tollgate->life : 0;
#ifdef QX_TEST_PLATFORM_TOOLS
  if (params.isTestPlatform) life += params.maxLossMonsterNum;
#endif
  sceneData_.maxLifeData.setValue(life);

  updateBatchNum();
  updateBatchControlGroup(true);
  updateLastLife();
  foodText = std::to_string(shownFood());
  if (tollgate) centerScene();

  // The scene's own spawner and focus; a test may put its own in their place.
  hooks.bornMonster = [this](int tick) { bornMonster(tick); };
  // The hooks hold a plain this. They are members of the scene and are emptied in dispose, so they
  // do not outlive it.
  hooks.execute[UserOperation::USER_OPERATION_TIYE_FOCUS_MONSTER] = [this](const UserOperation& op) {
    doFocusMonster(op.monsterID);
  };
  hooks.execute[UserOperation::USER_OPERATION_TIYE_ADD_OBSTACLE] = [this](const UserOperation& op) {
    addObstacle(gridOf(op));
  };
  hooks.execute[UserOperation::USER_OPERATION_TIYE_REMOVE_OBSTACLE] = [this](const UserOperation& op) {
    removeObstacle(gridOf(op));
  };
  // Adding a tower takes two steps: preApply gets the operation open to change, while execute gets
  // it as const.
  hooks.preApply[UserOperation::USER_OPERATION_TIYE_ADD_TOWER] = [this](UserOperation& op) { preApplyAddTower(op); };
  hooks.execute[UserOperation::USER_OPERATION_TIYE_ADD_TOWER] = [this](const UserOperation& op) {
    executeAddTower(op);
  };
  hooks.towerCreateAnimation = [this](int) { onTowerCreateAnimation(); };
  installTowerOperations();
  hooks.createWarriorFailed = [this](std::int32_t userWarriorId, std::int32_t cost) {
    onCreateWarriorFailed(userWarriorId, cost);
  };
  installPrincessSkillHooks();
  showMonsterRoadGuide();
  makeStageProps();
}

// The answer is kept until centerScene drops it, so a change of map size or tollgate shows only
// after that call.
runtime::display::Rect QXScene::getCenterRect() {
  if (centerRect_) return *centerRect_;
  const QXTollgateTemplate* tollgate = sceneData_.currentTollgateTemplate.get();
  runtime::display::Rect rect;
  rect.width = (tollgate ? tollgate->width : 0) + BattleData::DRAG_NUM;
  rect.height = (tollgate ? tollgate->height : 0) + BattleData::DRAG_NUM;
  double ox = 0, oy = 0;
  const auto centre = tollgate ? tollgate->getCenterPoint() : std::nullopt;
  if (centre && mapData_) {
    const auto layout = mapData_->getGridLayoutPoint(centre->x, centre->y);
    // Example: a centre cell laid out at (0, 200) on a map 960 wide gives cx = 0 + 480 + 74 = 554
    // and cy = 350, so ox = 400 - 554 = -154 and oy = 240 - 350 = -110.
    const std::int32_t cx = runtime::cutInt32(layout.x + mapWidth_ / 2 + 50 + 24);
    const std::int32_t cy = runtime::cutInt32(layout.y + 150);
    ox = 400 - cx;
    oy = 240 - cy;
  } else {
    runtime::trace(runtime::LogLevel::Error, "[QXScene.getCenterRect] the tollgate has no valid centre point");
    // With no centre cell the whole map is centred in 800 x 480: a map 1000 wide gives ox = -100.
    ox = runtime::cutInt32((800 - mapWidth_) / 2);
    oy = runtime::cutInt32((480 - mapHeight_) / 2);
  }
  // The corner is set back by half the size, so the middle of the rect is exactly (ox, oy),
  // whatever its width and height.
  rect.x = ox - rect.width / 2;
  rect.y = oy - rect.height / 2;
  centerRect_ = rect;
  return rect;
}

// Needs mapData_ with its grids made; init calls it only then, and there is no null check here.
void QXScene::addSurfaceElements() {
  for (const auto& grid : mapData_->getSurfaceElementGrids()) {
    auto mark = std::make_shared<QXSurfaceElement>();
    const auto layout = mapData_->getGridLayoutPoint(grid->rowIndex, grid->colIndex);
    const auto gravity = mark->getGravityPoint();
    // Subtracting the gravity point puts that point, not the corner, on the cell. Layout (48, 24),
    // map width 960 and gravity (20, 30) give the position (508, 156), and the gravity point lands
    // on (528, 186).
    mark->setPosition(layout.x + mapWidth_ / 2 - gravity.x, layout.y + 150 + 12 - gravity.y);
    addSceneObject(mark);
  }
}

// Returns without doing anything for a disposed scene, one without a map or one without a tollgate
// row.
void QXScene::addDecorators() {
  const QXTollgateTemplate* tollgate = sceneData_.currentTollgateTemplate.get();
  if (disposed_ || !mapData_ || !tollgate) return;
  const std::string theme = tollgate->theme_id.value_or("");
  for (const auto& grid : mapData_->getDecorateGrids()) {
    const auto& row = grid->gridTemplate();
    // The figure's name comes from the theme and the cell: theme "a" with funType 203 gives
    // "a_build_3".
    const std::string name = theme + "_build_" + std::to_string(row->funType - QXGrid::DECORATOR_GRID_BEGIN_FUNTYPE);
    const auto& ends = QXGlobaldef::BATTLE_END_POINT_NAMES;
    std::shared_ptr<QXDecorator> decorator;
    if (std::find(ends.begin(), ends.end(), name) != ends.end()) {
      // Several: the last one is the figure, the others stay on the map.
      endMovie_ = std::make_shared<QXBattleEndPointMovie>(name, row, mapData_->getEndGridTemplate());
      decorator = endMovie_;
    } else {
      decorator = std::make_shared<QXDecorator>(name);
    }
    const auto layout = mapData_->getGridLayoutPoint(grid->rowIndex, grid->colIndex);
    const auto offset = decorator->getOffsetPoint();
    decorator->setPosition(layout.x + mapWidth_ / 2 - offset.x, layout.y + 150 + 12 - offset.y);
    addSceneObject(decorator);
  }
}

// The kept rect is dropped first so that the position follows the present map. The scene then sits
// at the rect's middle, the ox and oy worked out in getCenterRect.
void QXScene::centerScene() {
  centerRect_.reset();
  const auto rect = getCenterRect();
  setX(rect.x + rect.width / 2);
  setY(rect.y + rect.height / 2);
}

bool QXScene::isOnlineFight() const { return BattleSession::isOnlineFight(); }

bool QXScene::isBossFight() const {
  const auto& row = sceneData_.currentTollgateTemplate;
  return row && row->type == BattleSession::FIGHT_TYPE_BOSS_FIGHT;
}

bool QXScene::isTrialsFight() const {
  const auto& row = sceneData_.currentTollgateTemplate;
  return row && row->type == QXTollgateTemplate::FIGHT_TYPE_TRIALS_FIGHT;
}

// An empty id or the present leader changes nothing. Otherwise the id is stored before isLeader is
// asked, and unlike in init the stone button stays hidden once monsters have started to come.
void QXScene::takeLeader(const std::string& userID) {
  if (userID.empty() || userID == sceneData_.fightLeaderUserID) return;
  runtime::trace(runtime::LogLevel::Info, "[QXScene] the leader is now " + userID);
  sceneData_.fightLeaderUserID = userID;
  const auto& tollgate = sceneData_.currentTollgateTemplate;
  sceneData_.showObstacle = sceneData_.currentObstacleNum() > 0 && isLeader();
  stoneButtonVisible = tollgate && tollgate->is_autostone != 0 && sceneData_.showObstacle && !startBornMonster;
}

// A missing local id counts as empty text, so it matches only while no leader id is stored.
bool QXScene::isLeader() const {
  return QXSession::localUserID().value_or("") == sceneData_.fightLeaderUserID;
}

// The container and the range index are changed together here and in removeSceneObject; filing an
// object in one alone would leave range searches and the display with different objects.
void QXScene::addSceneObject(const std::shared_ptr<QXSceneObject>& object, double y) {
  if (disposed_) return;
  container_->add(object, y);
  if (object) monsterRangeIndex_.filed(*object);
}

// The object is read again after the container has let it go, so the caller must hold its own
// reference.
void QXScene::removeSceneObject(const QXSceneObject& object) {
  if (disposed_) return;
  container_->remove(object);
  monsterRangeIndex_.unfiled(object);
}

// A bullet lives in two places, the layer that draws it and the clock that ticks it; removeBullet
// undoes both.
void QXScene::addBullet(const std::shared_ptr<AbstractAnimation>& bullet) {
  if (disposed_ || !bullet) return;
  bullets_->addChild(bullet);
  QXProxyTimerManager::defaultInstance().addTask(*bullet);
}

void QXScene::removeBullet(AbstractAnimation& bullet) {
  // Off the clock first: the layer may hold the last reference, and the clock must not be left
  // with a freed bullet.
  QXProxyTimerManager::defaultInstance().removeTask(bullet);
  for (std::size_t i = 0; i < bullets_->numChildren(); ++i) {
    if (bullets_->childAt(i) == &bullet) {
      bullets_->removeChildAt(i);
      break;
    }
  }
}

// Only a weak reference is kept, so selecting does not keep an object alive. The object must be
// owned by a shared pointer, and the one selected before is not told.
void QXScene::setSelectSceneObject(QXSceneObject* object) {
  selected_ = object ? std::static_pointer_cast<QXSceneObject>(object->shared_from_this())
                     : std::shared_ptr<QXSceneObject>();
}

// Passing the object that is selected keeps the selection. When the selected object is already
// gone, nothing happens and the HUD is not told.
void QXScene::unSelectSceneObject(const QXSceneObject* except) {
  auto object = selected_.lock();
  if (!object || object.get() == except) return;
  object->select(false);
  selected_.reset();
  if (hud_) hud_->onUnselect();
}

void QXScene::showObstacleRemoveButton(QXObstacle& obstacle) {
  removeButtonShown_ = true;
  hud().showObstacleRemoveButton(obstacle);
}
void QXScene::hideObstacleRemoveButton() {
  removeButtonShown_ = false;
  if (hud_) hud_->hideObstacleRemoveButton();
}

double QXScene::getPrincessHaloSkillAdd(std::string_view userID, std::int32_t haloKind) const {
  return QXPrincessHaloSkill::getPrincessHaloSkillAdd(userID, haloKind);
}
double QXScene::getPrincessHaloSkillMonsterSpeedAdd() const {
  return QXPrincessHaloSkill::getPrincessHaloSkillMonsterSpeedAdd();
}
double QXScene::getPrincessHaloSkillMonsterDefencePercentEffect() const {
  return QXPrincessHaloSkill::getPrincessHaloSkillMonsterDefencePercentEffect();
}

// Stops the timer at once and leaves the pointer null. Inside a tick the freeing is handed to the
// loop, since the timer's own call may still be running; outside one it is freed on return.
void QXScene::retire(std::unique_ptr<QXProxyTimer>& timer) {
  if (!timer) return;
  timer->destroy();
  std::shared_ptr<QXProxyTimer> gone(std::move(timer));
  if (runtime::Loop* loop = QXCoreServices::findLoop(); inTick_ > 0 && loop) loop->deferRelease(gone);
}

void QXScene::dispose() {
  if (disposed_) return;
  // Set before anything is ended: a second call from an end handler returns at once, and objects
  // that take themselves out of the scene while being ended no longer change the container being
  // walked.
  disposed_ = true;
  removeAppEvent();
  // The context may hold the last reference: keep the scene until the end.
  // A dispose from inside a tick (an end handler) must not free the scene or
  // a timer whose call is still on the stack: both go at the end of the event.
  const auto keep = std::static_pointer_cast<QXScene>(shared_from_this());
  if (runtime::Loop* loop = QXCoreServices::findLoop(); inTick_ > 0 && loop) loop->deferRelease(keep);
  // Off the clocks first, so no tick or wait reaches a disposed scene.
  if (QXContext::current().tickClocks().defaultInstance) {
    QXProxyTimerManager::defaultInstance().removeTask(*this);
    // A hold or a wait for the server ends with the fight: the next one starts on a running clock.
    if (held_ || waitingForServer_) QXProxyTimerManager::defaultInstance().setPause(false);
  }
  held_ = waitingForServer_ = false;
  onClock_ = false;
  // All timers go before the objects, so that no waiting call finds a half-ended scene.
  retire(fightTimer_);
  retire(towerCreateAnimationTimer_);
  retire(serverWaitNotice_);
  removeMonsterRoadGuide();
  removeGridMark();
  for (auto& timer : spawnTimers_) retire(timer);
  spawnTimers_.clear();
  focusMonsterList_.clear();
  hideMonsterBornGuidePanel();
  monsterStartBornPointGuidePanel_.reset();
  for (auto& hold : holds_) retire(hold);
  holds_.clear();
  if (hud_) {
    hud_->removeWarriorInfo();
    hud_->removeBottomWarriors();
    hud_->removeWarriorIcon();
  }
  // Cleared by hand, because removeSceneObject does nothing once disposed_ is set.
  monsterRangeIndex_.clear();
  container_->dispose();  // the filed objects, strip by strip
  well_.reset();
  wakeUpTower_.reset();
  // Remembers objects by address. The tower and monster lists are cleared only after both walks,
  // so no address can be freed and taken by another object in between.
  std::set<const QXSceneObject*> done;
  auto end = [&](QXSceneObject& object) {
    if (done.insert(&object).second) object.dispose();  // once: dispose is idempotent
  };
  for (const auto& tower : towerList_) end(*tower);
  // Takes child 0 until none is left, as each removal moves the rest down. A bullet leaves the
  // clock before the layer drops it, as in removeBullet.
  while (bullets_->numChildren() > 0) {
    if (auto* bullet = dynamic_cast<AbstractAnimation*>(bullets_->childAt(0))) {
      QXProxyTimerManager::defaultInstance().removeTask(*bullet);
    }
    bullets_->removeChildAt(0);
  }
  while (shootLines_->numChildren() > 0) shootLines_->removeChildAt(0);
  // The obstacles filed in the container and the towers have been ended by now, so the cells can
  // forget them. The MapData object itself stays until after the monsters are ended.
  if (mapData_) mapData_->dispose();
  for (const auto& monster : monsterList_) end(*monster);
  towerList_.clear();
  sceneTowerList_.clear();
  removedTowerList_.clear();
  keptUntilDispose_.clear();
  playCreatingTowerList_.clear();
  towerBattle_.reset();
  monsterList_.clear();
  selected_.reset();
  currentSelectObject.reset();
  centerRect_.reset();
  // The container may have ended this figure already, as it was also added as a scene object; this
  // relies on dispose being harmless when repeated.
  if (endMovie_) endMovie_->dispose();
  endMovie_.reset();
  // Also frees whatever the hooks captured, including any put in place of the scene's own.
  hooks = {};
  if (princessUIList_) princessUIList_->dispose();
  princessUIList_.reset();
  princessListClip_.reset();
  castingPrincessSkills_.clear();
  monsterBattle_.reset();
  sceneData_.dispose();
  mapData_.reset();
  bus_->close();
  // The context is closed only while it still belongs to this scene, so a late dispose does not
  // end a newer battle. Closing may drop the last outside reference, and keep holds the scene
  // until this method returns.
  if (BattleContext* battle = BattleContext::find(); battle && battle->scene().get() == this) BattleContext::close();
}
