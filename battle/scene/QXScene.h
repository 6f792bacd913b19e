#pragma once
// The battle scene: one fight. It owns the battle state record, the map grid,
// the layers, the tower and monster lists, and runs the fight as a task of
// the battle clock.
//
// One tick, in this order: the tasks registered before `playGame`; the
// scene's `update` (start hook, pre-fight wait and obstacle time, the spawn
// start, the wave spawner, the victory test); the fight timer (the operations
// due at this tick, the sync tick, the beam shots); then every later task
// (the tower-creating animation, towers, monsters, bullets, spawn timers...)
// in the order it joined the clock.
//
// A player action becomes a `UserOperation` that runs at an exact tick:
// offline the creator stamps it at the battle tick plus the type's delay;
// online it runs only from the server's broadcast, at the broadcast's
// `tickCount`, on every client alike, the acting one included. A record found
// late runs ten ticks after the walk that finds it, and counts as a desync.
//
// The fight ends once: `fightSuccess` or `fightFail` set QXSession::battleEnd
// and execute "battleEnd" with the won flag; a handler may clear the battle
// clock from inside the tick (the pass ends on the cleared list).
//
// Later features plug in through `hooks` (the wave spawner, placement,
// obstacles, princess and focus operations, beam drawing...): an empty hook
// does nothing. `dispose` takes the scene and its timers off both clocks,
// disposes every object, the grid and the record, removes the bus keys and
// closes the BattleContext of this scene (QXSession::currentScene is cleared).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/scene/BattleData.h"
#include "battle/scene/MapData.h"
#include "battle/scene/UserOperation.h"
#include "core/ITimerTick.h"
#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

class AbstractAnimation;
class BattleStateHash;
class QXBattleEndPointMovie;
class QXFightData;
class QXMonster;
class QXObstacle;
class QXProxyTimer;
class QXRandomSeed;
class QXSceneObject;
class QXSceneObjectContainer;
class QXTollgateTemplate;
class QXTower;

class QXScene : public runtime::display::Group, public ITimerTick {
 public:
  static constexpr int SYNCHRONIZED_INTERVAL_TICK = 250;
  static constexpr int LATE_OPERATION_DELAY_TICK = 10;
  static constexpr double BEFORE_FIGHT_COOLING_TIME = 2000;
  static constexpr int TICK_MS = 40;

  // What `init` builds the fight from; the configuration entries come in
  // already read ("battleBeginDelay", "fightOverImmediate", "maxLossMonsterNum").
  struct Params {
    std::shared_ptr<QXTollgateTemplate> tollgateTemplate;
    BattleData::BornRowList monsterBornTemplates;
    std::int32_t tollgateStar = 0;
    std::int32_t firstBatchIndex = 1;
    // Grid-file rows; without them the fight has no map (a bare headless fight).
    std::shared_ptr<const MapData::GridFileRows> gridTeplateMap;
    bool randomTollagte = false;
    std::vector<std::shared_ptr<QXFightData>> fightDataList;
    std::string fightLeaderUserID;
    double battleBeginDelay = 600000;
    std::int32_t fightOverImmediate = 0;
    std::int32_t maxLossMonsterNum = 0;
    // The platform adapter is the test platform (extra lives, the instant win).
    bool isTestPlatform = false;
    // Size of the map bitmap: the scene's width and height.
    double mapWidth = 0;
    double mapHeight = 0;
  };

  // Where later features plug in. Each is optional.
  struct Hooks {
    // Part of the game-start hook: the NPC towers.
    std::function<void()> placeNpcTowers;
    // Every tick from the game start: the creating animation of the towers being made.
    std::function<void(int tick)> towerCreateAnimation;
    // The spawn-start hook's work beyond startBornMonster (road guide, marks, notice).
    std::function<void()> onBornMonsterStart;
    // The wave spawner for tick t while spawning is not finished; it sets
    // battleSceneData().bornMonsterFinished once no wave is left.
    std::function<void(int tick)> bornMonster;
    // Operations by type: applied when queued, executed at the tick.
    std::map<int, std::function<void(UserOperation&)>> preApply;
    std::map<int, std::function<void(const UserOperation&)>> execute;
    // A placement the server refused (local user): count and reservation give back.
    std::function<void(std::int32_t userWarriorId, std::int32_t cost)> createWarriorFailed;
    // The fight timer's third step.
    std::function<void(int tick)> drawBeamShots;
    // The forced-wave credit to the princess buttons and the focus cool-down.
    std::function<void(std::int32_t ms)> compensatePrincessCD;
  };

  explicit QXScene(double height = 1400);
  ~QXScene() override;

  // A scene made the current battle: a new BattleContext with the fight's generator.
  static std::shared_ptr<QXScene> create(std::shared_ptr<QXRandomSeed> seed, double height = 1400);

  void init(const Params& params);

  // --- lists and layers ---
  std::vector<std::shared_ptr<QXTower>>& towerList() { return towerList_; }
  std::vector<std::shared_ptr<QXMonster>>& monsterList() { return monsterList_; }
  // Read only: objects are filed through addSceneObject, so every object in
  // a strip is a scene object (the targeting helpers rely on it).
  const QXSceneObjectContainer& sceneObjectContainer() const { return *container_; }
  // Files the object into the strip of y (of its gravity point when y is 0).
  void addSceneObject(const std::shared_ptr<QXSceneObject>& object, double y = 0);
  void removeSceneObject(const QXSceneObject& object);
  void addChildAboveObject(std::shared_ptr<runtime::display::Node> child) { above_->addChild(std::move(child)); }
  void addChildBelowObject(std::shared_ptr<runtime::display::Node> child) { below_->addChild(std::move(child)); }
  runtime::display::Group& aboveObjectLayer() { return *above_; }
  // Bullets: on the bullet layer and a task of the battle clock while there.
  void addBullet(const std::shared_ptr<AbstractAnimation>& bullet);
  void removeBullet(AbstractAnimation& bullet);
  runtime::display::Group& bulletLayer() { return *bullets_; }
  // Beam shots, emptied and drawn again every tick by the beam hook.
  runtime::display::Group& shootLineLayer() { return *shootLines_; }
  runtime::display::Group& belowObjectLayer() { return *below_; }
  BattleData& battleSceneData() { return sceneData_; }
  const BattleData& battleSceneData() const { return sceneData_; }
  MapData* battleMapData() const { return mapData_.get(); }
  std::int32_t getTowerCount() const { return static_cast<std::int32_t>(towerList_.size()); }
  // The drag bounds, computed once until the next centring: the tollgate's
  // width and height plus 200, around the offset that brings the centre cell
  // to the middle of the 800 x 480 game area (the map's own centre without a
  // valid centre point, logged).
  runtime::display::Rect getCenterRect();
  // Drops the bounds, computes them again and puts the scene in their middle.
  void centerScene();
  // The decorations of the map's decoration cells, once the theme's assets
  // have loaded: theme_id + "_build_" + (funType - 200); an end-point name
  // makes the end-point figure (the last one wins).
  void addDecorators();
  QXBattleEndPointMovie* endMovie() const { return endMovie_.get(); }
  double mapWidth() const { return mapWidth_; }
  double mapHeight() const { return mapHeight_; }

  void setSelectSceneObject(QXSceneObject* object);
  // Deselects the last selected object, when it is still there.
  void unSelectSceneObject();
  // The remove button over an obstacle (shown for its owner only).
  void showObstacleRemoveButton(QXObstacle& obstacle);
  void hideObstacleRemoveButton();
  bool obstacleRemoveButtonVisible() const { return removeButtonShown_; }

  std::weak_ptr<QXSceneObject> currentSelectObject;
  bool deleteBtnVisible = false;
  bool startBornMonster = false;
  bool sceneMouseEnabled = true;
  bool isAddObstacleTime = true;
  bool battleRepair = false;
  std::int32_t gameDelayTick = 0;
  std::int32_t goldMonsterDead = 0, silverMonsterDead = 0, copperMonsterDead = 0;
  Hooks hooks;

  // --- the clock (scene clock) ---
  // Resets the battle clock to 0 and joins it; the fight timer is made once.
  void playGame();
  void update(int tick) override;
  void pause();
  void play();
  // The server's tick-too-quick notice: the battle clock holds for beyondTick tool ticks.
  void onTickTooQuickly(const runtime::amf::Value& body);
  bool isHeld() const { return held_; }
  // The battle clock's tick.
  static int currentTick();

  // --- operations (lock step) ---
  // Stamps, pre-applies and queues a record.
  void addUserOperationData(UserOperation op, int type);
  // Offline: stamped at the battle tick plus the type's delay, then queued.
  void addOfflineUserOperation(UserOperation op, int type);
  // The direct append of NPC and skill towers (no stamping, no pre-apply).
  void appendUserOperation(UserOperation op);
  void addAddObstacleUserOperationData(UserOperation op);
  void addRemoveObstacleUserOperationData(UserOperation op);
  void addPrincessUserOperationData(UserOperation op);
  // Online sell and level-up: the request only; the operation runs from the broadcast.
  void sendTowerOperation(UserOperation op, int type);
  void onExecuteUserOperation(int tick);
  const std::vector<std::shared_ptr<UserOperation>>& userOperations() const {
    return sceneData_.userOperationDataList;
  }
  // Records that arrived or were found after their tick (each is logged).
  int desyncCount() const { return desyncCount_; }

  // --- start now, next wave ---
  void startFightImmediate();
  void doFightImmediate();
  bool isInBeforeFightCoolingTime() const;
  void nextBatch();
  void doNextBatch();
  bool isCanClickNextBatch() const { return canClickNextBatch; }
  std::int32_t getNextBatchCompensate();
  void compensatePrincessCD(std::int32_t ms);
  void updateBatchControlGroup(bool startFace);
  void enabledNextBatchButton(bool on);
  void playStartImmediateAnimation();
  void stopStartImmediateAnimation();
  // The wave counter's text: "n/sum" + "wave", or "n" + "batch" in trials.
  void updateBatchNum();
  // Trials: markers on the first wave's start cells counting the wait down
  // ("hh:mm:ss", every 25 ticks); hidden at the first wave start.
  void showMonsterStartBornGuidePanel();
  void hideMonsterBornGuidePanel();
  // The count-down texts of the markers, in the order of the wave's rows.
  std::vector<std::string> monsterBornCoolDownTexts() const;
  bool isCanDoNextBatch = false;
  bool canClickNextBatch = true;
  // The HUD's state of the wave controls, for whoever draws it.
  bool batchControlStartFace = true;
  bool startImmediateAnimationPlaying = false;
  bool stoneButtonVisible = false;
  std::string batchNumText;

  // --- the end of the fight ---
  void fightSuccess();
  void fightFail();
  void stopFight();
  std::int32_t getCurrentLife() const;
  std::int32_t getMaxLife() const;
  // The top HUD's instant win (test platforms only; compiled out of release builds).
  void onStopImmediate();
  bool stopImmediateVisible() const { return stopImmediateVisible_; }
  // A monster escaped: lost life grows by its life damage; the fight is lost at the life count.
  void loseLife(std::int32_t lifeDamage);

  // The state digest (tick, lives, energy, wave state, queue, towers, monsters, draws).
  std::uint64_t stateHash() const;
  void hashState(BattleStateHash& hash) const;

  bool isOnlineFight() const;
  bool isBossFight() const;
  bool isTrialsFight() const;
  bool isLeader() const;

  // Princess halos (QXPrincessHaloSkill): one participant's, and the
  // largest over the fight of monster slowing and monster armour.
  double getPrincessHaloSkillAdd(std::string_view userID, std::int32_t haloKind) const;
  double getPrincessHaloSkillMonsterSpeedAdd() const;
  double getPrincessHaloSkillMonsterDefencePercentEffect() const;

  void dispose();
  bool disposed() const { return disposed_; }

 private:
  void addSurfaceElements();
  // Stops the timer now; inside one of the scene's tick calls it is freed at
  // the end of the event (its own call may be on the stack), else at once.
  void retire(std::unique_ptr<QXProxyTimer>& timer);
  void onGameStart(int tick);
  void onBornMonsterStart();
  bool victoryHolds();
  void onFightTimer(int tick);
  void synchronizeTick(int tick);
  void resumeFromHold();
  void queueFromBroadcast(const runtime::amf::Value& body, int type, bool obstacle);
  void registerBroadcasts();
  void sendRequest(std::int32_t protocolId, const runtime::amf::Value& body) const;
  void announceEnd(bool won);

  std::shared_ptr<runtime::display::Group> below_;
  std::shared_ptr<QXSceneObjectContainer> container_;
  std::shared_ptr<runtime::display::Group> bullets_;
  std::shared_ptr<runtime::display::Group> shootLines_;
  std::shared_ptr<runtime::display::Group> above_;
  std::vector<std::shared_ptr<QXTower>> towerList_;
  std::vector<std::shared_ptr<QXMonster>> monsterList_;
  std::weak_ptr<QXSceneObject> selected_;
  BattleData sceneData_;
  std::shared_ptr<MapData> mapData_;
  std::shared_ptr<QXBattleEndPointMovie> endMovie_;
  QXFunctionScope bus_;
  std::unique_ptr<QXProxyTimer> fightTimer_;
  std::unique_ptr<QXProxyTimer> towerCreateAnimationTimer_;
  std::shared_ptr<runtime::display::Group> monsterStartBornPointGuidePanel_;
  std::unique_ptr<QXProxyTimer> nextBatchMonsterBornCoolDownTimer_;
  std::vector<std::shared_ptr<runtime::display::TextBox>> nextBatchMonsterBornCoolDownTextFileList_;
  std::int32_t bornCoolDownTicks_ = 0;
  std::vector<std::unique_ptr<QXProxyTimer>> holds_;
  bool gameStartHookDone_ = false, bornStartHookDone_ = false, bornEndHookDone_ = false;
  bool onClock_ = false;
  bool held_ = false;
  int inTick_ = 0;  // depth of the scene's own tick calls (update, its timers)
  bool monsterListMade_ = false, towerListMade_ = false;
  std::optional<runtime::display::Rect> centerRect_;
  double mapWidth_ = 0, mapHeight_ = 0;
  bool removeButtonShown_ = false;
  bool stopImmediateVisible_ = false;
  bool isTestPlatform_ = false;
  int lastSynchronizedTick_ = -1;
  int desyncCount_ = 0;
  bool disposed_ = false;
};
