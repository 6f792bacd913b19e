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
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/scene/BattleData.h"
#include "battle/scene/GridPos.h"
#include "battle/scene/MonsterRangeIndex.h"
#include "battle/scene/QXSceneFightInputs.h"
#include "battle/scene/QXSceneHooks.h"
#include "battle/scene/ServerTickGate.h"
#include "core/ITimerTick.h"
#include "runtime/Subscription.h"
#include "runtime/display/Group.h"
#include "templates/FormulaCall.h"
#include "templates/QXMonsterResistanceMap.h"

class AbstractAnimation;
class BitmapClip;
class MapData;
class QXGrid;
class BattleStateHash;
class QXBattleEndPointMovie;
class QXBattleWarriorInfo;
class QXBattleWarriorInfoManager;
struct QXTowerBattle;
class QXBornMonsterPara;
class QXMonsterTemplate;
class QXMonsterTrialsWaveAddTemplate;
class QXFightData;
class QXFunctionScope;
class QXMonster;
class QXObstacle;
class QXPrincess;
class QXPrincessInfo;
class QXPrincessInitiativeSkill;
class QXPrincessPassiveSkill;
class QXPrincessSkillTemplate;
class QXPrincessUI;
class QXPrincessUIList;
class QXProxyTimer;
class QXRandomSeed;
class QXSceneObject;
class QXSceneObjectContainer;
class QXSceneHud;
class QXTollgateMonsterTemplate;
class QXTollgateTemplate;
class QXTower;
class QXWakeUpTower;
class QXWell;
struct QXMonsterBattle;
struct QXPrincessUIInputs;
struct QXSceneParams;
struct QXSceneRecordedInput;
struct UserOperation;
namespace runtime::amf {
class Value;
}
namespace runtime::display {
class Clip;
class TextBox;
}  // namespace runtime::display

class QXScene : public runtime::display::Group, public ITimerTick {
 public:
  static constexpr int SYNCHRONIZED_INTERVAL_TICK = 250;
  static constexpr int LATE_OPERATION_DELAY_TICK = 10;
  // Bounds of what a server may queue: operations waiting for their tick
  // (each tick walks them), and how far ahead of this client's tick one may be
  // stamped (ours stamps 10 ahead; two minutes covers any stall the fight survives).
  static constexpr std::size_t MAX_QUEUED_OPERATIONS = 1024;
  static constexpr int MAX_OPERATION_LEAD_TICK = 3000;
  // Inputs kept for a battle repair (some hours of a busy fight); past it a repair is refused.
  static constexpr std::size_t MAX_RECORDED_INPUTS = 50000;
  // The longest hold a tick-too-quick notice can ask (10 s); the server asks again if still ahead.
  static constexpr int MAX_HOLD_TICK = 250;
  static constexpr double BEFORE_FIGHT_COOLING_TIME = 2000;
  static constexpr int TICK_MS = 40;
  // Room made when the scene is built and its clock starts, for a late wave:
  // bullets in flight at once, and entries of the battle clock (two per
  // monster, a tower's, a bullet's, a buff's timers). Up to these a fight
  // grows no list mid-tick; beyond them the lists grow as they must.
  static constexpr std::size_t BULLET_ROOM = 512;
  static constexpr std::size_t CLOCK_ROOM = 2048;

  // The params, the operation records and the recorded inputs have headers of
  // their own (QXSceneParams.h, UserOperation.h, QXSceneRecordedInput.h): a
  // caller that fills them in or reads their fields includes them.
  using Params = QXSceneParams;
  using Hooks = QXSceneHooks;

  explicit QXScene(double height = 1400);
  ~QXScene() override;

  // A scene made the current battle: a new BattleContext with the fight's generator.
  static std::shared_ptr<QXScene> create(std::shared_ptr<QXRandomSeed> seed, double height = 1400);

  void init(const Params& params);

  // --- lists and layers ---
  std::vector<std::shared_ptr<QXTower>>& towerList() { return towerList_; }
  std::vector<std::shared_ptr<QXMonster>>& monsterList() { return monsterList_; }
  // The battle's tower hooks (bullets fly through them; the monster skills'
  // projectile and the bear's roar use them too), made on first use.
  const std::shared_ptr<QXTowerBattle>& towerBattle();
  // Read only: objects are filed through addSceneObject, so every object in
  // a strip is a scene object (the targeting helpers rely on it).
  const QXSceneObjectContainer& sceneObjectContainer() const { return *container_; }
  // The filed monsters as one list, for the towers' target search.
  MonsterRangeIndex& monsterRangeIndex() { return monsterRangeIndex_; }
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
  // Lays the beam of every shooting beam tower onto the beam layer, from its
  // shoot point to its aim's centre (the battle module's beam hook).
  void drawTowerShootLine(int tick);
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
  // Deselects the last selected object, when it is still there and is not
  // `except` (an object that a click selects itself, before the field hears it).
  void unSelectSceneObject(const QXSceneObject* except = nullptr);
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
  // Leaving the application pauses the fight and coming back plays it (with
  // pause's and play's own refusals); the battle-exit routes and dispose take
  // the hooks off again. A scene made by create installs them.
  void installAppEvent();
  void removeAppEvent();
  // The server's tick-too-quick notice: the battle clock holds for beyondTick tool ticks
  // (at most MAX_HOLD_TICK; a longer ask is also told to the player).
  void onTickTooQuickly(const runtime::amf::Value& body);
  bool isHeld() const { return held_; }
  // Waiting at the last tick the server has closed (ServerTickGate).
  // Each MAX_HOLD_TICK tool ticks of that wait, the player is told the network is unsteady.
  bool isWaitingForServer() const { return waitingForServer_; }
  // The battle clock's tick.
  static int currentTick();

  // --- operations (lock step) ---
  // Stamps, pre-applies and queues a record.
  void addUserOperationData(UserOperation op, int type);
  // Offline: stamped at the battle tick plus the type's delay, then queued.
  void addOfflineUserOperation(UserOperation op, int type);
  // The direct append of NPC and skill towers (no stamping, no pre-apply).
  void appendUserOperation(UserOperation op);
  // False (and logged) when MAX_QUEUED_OPERATIONS wait already.
  bool hasRoomForOperation(int type) const;
  void addAddObstacleUserOperationData(UserOperation op);
  void addRemoveObstacleUserOperationData(UserOperation op);
  void addPrincessUserOperationData(UserOperation op);
  // Online sell and level-up: the request only; the operation runs from the broadcast.
  // False when the request was not sent (no link, or the repeat guard dropped it).
  bool sendTowerOperation(UserOperation op, int type);
  void onExecuteUserOperation(int tick);
  const std::vector<std::shared_ptr<UserOperation>>& userOperations() const {
    return sceneData_.userOperationDataList;
  }
  // The user's own towers in the fight (not NPC or summoned; with a sale queued only `withSold`).
  std::int32_t warriorCountOf(const std::string& userID, bool withSold = false) const;
  // Records that arrived or were found after their tick (each is logged).
  int desyncCount() const { return desyncCount_; }
  // Every operation queued between two ticks of the battle clock (inputs:
  // the player's own and the server's broadcasts, not what the battle queues
  // itself inside a tick), as queued, with the last tick run then. A battle
  // repair plays them into the new scene again. Empty once more than
  // MAX_RECORDED_INPUTS came (`inputRecordComplete` false).
  using RecordedInput = QXSceneRecordedInput;
  const std::vector<RecordedInput>& inputRecord() const { return inputRecord_; }
  bool inputRecordComplete() const { return inputRecordComplete_; }
  // A rebuilt scene goes on hearing the server's closed ticks where the old one stood.
  void adoptServerTicks(const QXScene& from) {
    serverTicks_ = from.serverTicks_;
    lastSynchronizedTick_ = from.lastSynchronizedTick_;
  }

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
  // ("hh:mm:ss", every 25 ticks); hidden at the first wave start. Each marker
  // carries its born row (a BattleData::BornRow) as this property.
  static constexpr std::string_view MONSTER_START_POINT_BORN_ROW = "bornRow";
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
  void loseLife(double lifeDamage);

  // --- waves and spawning (QXSceneSpawning.cpp) ---
  // The spawning step of tick t: starts the wave of the wave index when its
  // wait is over (or it is forced) and sets its rows' spawn timers going;
  // without a group for the wave index, spawning is finished for good.
  void bornMonster(int tick);
  std::int32_t getLastBornMonsterTick() const { return sceneData_.lastBornMonsterTick; }
  // The first monster of the first row of wave 1's group, or null.
  std::shared_ptr<QXMonsterTemplate> getBossFightMonsterTempate();
  // The trials wave row of the most recently started wave (id = wave index - 1), or null.
  std::shared_ptr<QXMonsterTrialsWaveAddTemplate> getCurrentMonsterTrialsWaveAddTemplate() const;
  // Hit points by fight type, cut to 32 bits; a negative result is INT_MAX.
  std::int32_t conputeMonsterMaxHP(const QXTollgateMonsterTemplate& bornRow, const QXMonsterTemplate& monsterRow);
  // Running spawn timers (rows of started waves still spawning).
  std::size_t spawnTimerCount() const { return spawnTimers_.size(); }

  // --- monsters on the scene (QXSceneMonsters.cpp) ---
  // A new monster with the next id (1001 first), its box kind drawn; not on the scene yet.
  std::shared_ptr<QXMonster> createMonster(std::int32_t maxHP, std::shared_ptr<const MonsterRoad> road,
                                           std::shared_ptr<QXMonsterTemplate> row, std::int32_t dropFood,
                                           double lifeTime, std::shared_ptr<const QXMonsterResistanceMap> resistances);
  // Filed into the depth strips, on the battle clock, last in monsterList; nothing after the end.
  void addMonster(const std::shared_ptr<QXMonster>& monster);
  void removeMonster(QXMonster& monster);
  // A kill: pays and answers the energy (the tower's gain formula while it is active).
  std::int32_t onMonsterDead(const std::string& userID, QXMonster& monster, QXTower* tower);
  void onMonsterLose(const QXMonsterTemplate& row);
  void updateLastLife();
  void setBoxMonsterLimit(int kind, std::int32_t limit);

  int getMonsterBoxType();
  // The treasure-box kind of every monster made so far, in the order they were
  // made. The kinds are the device's draws, not the fight's: a rebuilt scene
  // (a repair) is given the old one's and makes its first monsters alike.
  const std::vector<int>& boxKinds() const { return boxKinds_; }
  void keepBoxKinds(std::vector<int> kinds) { keptBoxKinds_ = std::move(kinds); }
  // Operation 5: the request (queued offline, sent online) and its execution.
  // The tutorial's end-point clip, once: at (width / 2, height * 2 / 5),
  // played to its last frame, then gone and step 18 reported.
  void playMonsterMoveToEndAnimation();
  void focusMonster(QXMonster* monster);
  void doFocusMonster(std::int32_t monsterID);
  const std::vector<std::shared_ptr<QXMonster>>* getFocusMonsterList() const {
    return focusListMade_ ? &focusMonsterList_ : nullptr;
  }
  std::int32_t monsterIDIndex() const { return monsterIDIndex_; }
  bool canMonsterMoveToCenter = true;
  // A catnip's pull of every monster to the road cell nearest the centre
  // (counted: overlapping catnips release the monsters when the last ends);
  // in effect only while the fight allows it (canMonsterMoveToCenter).
  void setMonsterMoveToCenter(bool on);
  bool isMonsterMoveToCenter() const;
  // The top HUD's life text ("left/max") and the end figure's face, for whoever draws them.
  std::string lastLifeText;

  // --- obstacles, road marks, road guide (QXSceneObstacles.cpp) ---
  static inline const std::string ROAD_GUIDE_CLASS = "MonsterRoadGuide";
  static inline const std::string GRID_MARK_CLASS = "GridMark";
  // A road cell, neither start nor end nor taken, whose blocking leaves every
  // start a road to the end, while the obstacle time lasts and before spawning.
  bool canAddObstacle(QXGrid* cell);
  // Operations 8 and 9 at their tick: the cell blocked or freed, roads found again, the count, the guide.
  void addObstacle(const std::shared_ptr<QXGrid>& cell);
  void removeObstacle(const std::shared_ptr<QXGrid>& cell);
  // The marks on the cell and its flat free road neighbours while an obstacle is dragged.
  void addGridMark(QXGrid* cell, bool placeable);
  void removeGridMark();
  void showMonsterRoadGuide();
  void removeMonsterRoadGuide();
  // The guide's frame of each cell of a road (end cell first).
  static std::vector<int> roadGuideFrames(const MonsterRoad& road);
  // The cells the marks go on, in their order; none for a cell that takes no marks.
  std::vector<GridPos> gridMarkCells(const QXGrid* cell) const;
  runtime::display::Group* monsterRoadGuideArea() const { return monsterRoadGuideArea_.get(); }
  runtime::display::Group* gridMarkArea() const { return gridMarkArea_.get(); }

  // --- placement (QXScenePlacement.cpp) ---
  // Whether the warrior's next tower costs no more than the energy (the module asks before a drag).
  bool hasCreateTowerFood(const std::string& userID, const QXBattleWarriorInfo& warrior) const;
  // The local player's placement request: refused (with its message) on a cell that takes no
  // tower, at 8 own towers or 5 of one warrior (placed and pending), or beyond the energy
  // shown; otherwise the cost is reserved and operation 1 queued (online: the request sent).
  bool addTower(QXGrid* cell, const QXBattleWarriorInfo* warrior);
  // The server refused a placement of the local player: count and reservation given back.
  void onCreateWarriorFailed(std::int32_t userWarriorId, std::int32_t cost);
  const std::vector<std::shared_ptr<QXTower>>& sceneTowerList() const { return sceneTowerList_; }
  // A tower of that player made and initialised on the cell, put nowhere yet.
  std::shared_ptr<QXTower> createTower(const std::string& userID, const std::shared_ptr<QXGrid>& cell,
                                       const std::shared_ptr<QXBattleWarriorInfo>& warrior, std::int32_t createTick = 0,
                                       std::int32_t lifeTime = 0);
  // Creation on the cell (when its add operation is queued): on the map, fading in, not shooting.
  void preAddTower(const std::string& userID, const std::shared_ptr<QXGrid>& cell,
                   const std::shared_ptr<QXBattleWarriorInfo>& warrior, std::int32_t createTick, std::int32_t lifeTime);
  // Operation 1 at its tick: the cell's tower joins the fight; the local player's own is charged.
  void doAddTower(const std::shared_ptr<QXGrid>& cell);
  const std::vector<std::shared_ptr<QXTower>>& playCreatingTowerList() const { return playCreatingTowerList_; }
  // Every participant's battle warrior records (the copy skill draws among them); may be null.
  const std::shared_ptr<QXBattleWarriorInfoManager>& battleWarriorInfos() const { return battleWarriorInfos_; }
  // The given tower while it is in sceneTowerList with that warrior and owner; else null.
  std::shared_ptr<QXTower> getAddedTowerById(std::int32_t warriorID, const std::string& userID,
                                             const QXTower* tower) const;
  // Keeps what outlives its cause (a copy skill, the holder of its timer) until the scene goes.
  void keepUntilDispose(std::shared_ptr<void> object) { keptUntilDispose_.push_back(std::move(object)); }
  void addTowerToTowerList(const std::shared_ptr<QXTower>& tower);
  void removeTowerFromTowerList(const QXTower& tower);

  // --- towers of the map and of skills (QXSceneNpcTowers.cpp) ---
  // The first tick: an NPC tower on every cell whose grid row names one (not
  // online, not in random fights), each charged half its warrior's cost,
  // created now and joining 8 ticks later.
  void addNPCTower();
  // "npc_warrior_lv" of the levels of the local player's first four battle warriors.
  std::int32_t getNPCTowerLevel() const;
  void doAddNPCTower(const std::shared_ptr<QXGrid>& cell, std::int32_t warriorID, std::int32_t level);
  // A summoned warrior on a free cell: joins 8 ticks later, never counted nor
  // charged, removed at once (no refund) when its life in ms is over.
  void addTowerBySkill(const std::string& userID, const std::shared_ptr<QXGrid>& cell, std::int32_t warriorID,
                       std::int32_t lifeTime, double attack, std::int32_t level);

  // --- star-up, selling, moving (QXSceneTowerUpgrade.cpp, QXSceneTowerMoves.cpp) ---
  // Star-up request: refused ("notEnoughEnergyToUpgrade" beyond the energy
  // shown, then "youHaveReachedTheHighestLevel" at star 6, then silently a
  // target not above the tower's star or beyond its table); otherwise the cost
  // is reserved and operation 3 queued offline (tick + 2) or sent online.
  bool towerStarLevelUp(QXGrid* cell, std::int32_t targetLevel);
  // Whether the level-up control is enabled: a tower below star 6 whose cost fits the raw energy.
  bool canTowerStarLevelUp(const QXTower* tower, std::int32_t targetLevel) const;
  // Sell request: a skill-added tower goes at once; otherwise operation 2
  // (offline tick + 8, online sent). The tower leaves sceneTowerList now and
  // shoots on until the operation runs.
  // False when nothing is sold (no tower, or online the request was not sent).
  bool removeTower(const std::shared_ptr<QXGrid>& cell);
  // The removal (operation 2, a summoned warrior's end, a monster's strike
  // with refund off): out of every list, off the cell, the copy and the tower disposed.
  void doRemoveTower(const std::shared_ptr<QXGrid>& cell, bool refund = true);
  // Trials moves: operation 10 (tick + 3) lifts the tower off the map;
  // operation 11 (tick + 8) puts it on its new cell at once, fading in, and
  // back into the fight at its tick. Nothing is sent to the server.
  void startMoveTower(QXTower* tower);
  void endMoveTower(QXTower* tower, const std::shared_ptr<QXGrid>& cell);

  // --- energy (QXSceneEnergy.cpp) ---
  std::int32_t fightPower() const;
  std::int32_t preCostPower() const { return preCostPower_; }
  // Never below 0.
  void setPreCostPower(std::int32_t value) { preCostPower_ = value < 0 ? 0 : value; }
  // The energy shown: energy minus reservations.
  std::int32_t shownFood() const { return fightPower() - preCostPower_; }
  void updateFood();
  // The HUD's energy text and its gain animation, for whoever draws them.
  std::string foodText;
  bool powerAnimationPlaying = false;

  // The state digest (tick, lives, energy, wave state, queue, towers, monsters, draws).
  std::uint64_t stateHash() const;
  void hashState(BattleStateHash& hash) const;

  bool isOnlineFight() const;
  bool isBossFight() const;
  bool isTrialsFight() const;
  bool isLeader() const;
  // The leader's rights pass to `userID` (the leader left the fight).
  void takeLeader(const std::string& userID);

  // Princess halos (QXPrincessHaloSkill): one participant's, and the
  // largest over the fight of monster slowing and monster armour.
  double getPrincessHaloSkillAdd(std::string_view userID, std::int32_t haloKind) const;
  double getPrincessHaloSkillMonsterSpeedAdd() const;
  double getPrincessHaloSkillMonsterDefencePercentEffect() const;

  // The HUD parts of towers, warriors and obstacles (made on first use); the
  // battle module hands it the HUD clip at set-up (hud().setBattleUI).
  QXSceneHud& hud();
  // The HUD clip, or null before set-up.
  runtime::display::Clip* getBattleUI();

  // --- the boss stages' props (QXSceneStageProps.cpp) ---
  // Tollgate 1's well (row 4, column 7) and tollgate 6002's wake-up control
  // in a boss fight, made as the last step of init; null elsewhere and after dispose.
  QXWell* getWellSummons() const { return well_.get(); }
  QXWakeUpTower* getWakeUpTower() const { return wakeUpTower_.get(); }
  // What the props do to the fight. Offline it is done at once; online it
  // is asked of the server (false when the request did not go) and every
  // client does it at the broadcast's tick (operations 12 and 13; online
  // the water is the scene's own well's).
  bool wakeUpTowerByPlayer(QXTower& tower);
  bool waterMonsterByPlayer(QXWell& well, QXMonster& monster);

  // --- princess skills (QXScenePrincessSkills.cpp) ---
  // Rolls every passive slot of the participant's princesses for one shot
  // (princesses in list order, slot 1 then slot 2, one draw per rolled slot);
  // true when one fired.
  bool activeAllPrincessPassiveSkill(const std::string& userID, QXMonster& monster, QXTower& tower);
  bool activePrincessPassiveSkill(const std::string& userID, std::int32_t princessID,
                                  const std::shared_ptr<const QXPrincessSkillTemplate>& row, std::int32_t skillPoint,
                                  QXMonster& monster, QXTower& tower);
  // Operation 4: the active skill of the row, cast by the user (nothing for an unknown row).
  void launchPrincessSkill(const std::string& userID, std::int32_t princessID, std::int32_t skillID);
  void sendPrincessSkillRequestToServer(std::int32_t princessId, std::int32_t skillId,
                                        std::optional<std::string> key = std::nullopt);
  // The HUD's "mc_princessList"; the slots are made from it once.
  void setPrincessListClip(std::shared_ptr<runtime::display::Clip> listClip);
  void createPrincessUIList();
  // The local player's battle princesses to the slots, in order.
  void updatePrincessList();
  std::shared_ptr<QXPrincessUI> getPrincessUI(std::int32_t princessId) const;
  std::shared_ptr<QXPrincess> getPrincess(std::size_t index) const;
  const std::shared_ptr<QXPrincessUIList>& princessUIList() const { return princessUIList_; }
  void setSceneMouseEnabled(bool on) { sceneMouseEnabled = on; }
  void addChildAboveUI(std::shared_ptr<runtime::display::Node> child);
  // The active skills being cast, owned here until they are done (dispose drops them).
  void holdPrincessSkill(std::shared_ptr<QXPrincessInitiativeSkill> skill);
  void releasePrincessSkill(const QXPrincessInitiativeSkill& skill);
  // A forced wave's credit: every slot's waiting credit, and the launch ticks
  // of the battle state moved back by ms in ticks, rounded up.
  void compensatePrincessSkillCD(std::int32_t ms);

  void dispose();
  bool disposed() const { return disposed_; }
  // Tells the tutorial of a step kind (nothing without the hook).
  void reportBattleGuide(int kind, bool succeeded) const {
    if (hooks.battleGuide) hooks.battleGuide(kind, succeeded);
  }

 private:
  friend class QXSceneHud;
  void addSurfaceElements();
  void makeStageProps();
  void installStagePropOperations();
  // Stops the timer now; inside one of the scene's tick calls it is freed at
  // the end of the event (its own call may be on the stack), else at once.
  void retire(std::unique_ptr<QXProxyTimer>& timer);
  void onGameStart(int tick);
  void onBornMonsterStart();
  bool victoryHolds();
  void onFightTimer(int tick);
  void synchronizeTick(int tick);
  void noticeServerWait();
  void resumeFromHold();
  void onServerTick(const runtime::amf::Value& body);
  void queueFromBroadcast(const runtime::amf::Value& body, int type, bool obstacle);
  // Why a placement broadcast cannot be queued (off the map, a held cell, no such warrior), or nothing.
  std::optional<std::string> refusedPlacement(const UserOperation& op) const;
  bool saleQueued(std::int32_t x, std::int32_t y) const;
  void registerBroadcasts();
  // False when the request was not sent (no link, or the repeat guard dropped it).
  bool sendRequest(std::int32_t protocolId, const runtime::amf::Value& body) const;
  void announceEnd(bool won);
  std::shared_ptr<QXGrid> gridOf(const UserOperation& op) const;
  std::int32_t placementCost(const QXBattleWarriorInfo& warrior, std::int32_t same, const std::string& userID) const;
  std::int32_t getSelfWarriorCount() const;
  void preApplyAddTower(const UserOperation& op);
  // The placement queued on the cell while its tower's sale was still to run.
  void placeAfterSale(const std::shared_ptr<QXGrid>& cell);
  void executeAddTower(const UserOperation& op);
  void onTowerCreateAnimation();
  void stopPlayTowerCreatingAnimation(const std::shared_ptr<QXTower>& tower);
  std::int32_t getUnmadePlacementCount() const;
  bool isLocalUser(const std::string& userID) const;
  // A broadcast acts only on the named owner's tower (an empty name is the local player's own).
  std::shared_ptr<QXTower> operationTower(const UserOperation& op) const;
  void doTowerStartLevelUp(const std::shared_ptr<QXGrid>& cell, std::int32_t targetLevel);
  void doStartMoveTower(const std::shared_ptr<QXGrid>& cell);
  void preEndMoveTower(const std::shared_ptr<QXGrid>& cell, const std::shared_ptr<QXGrid>& lastCell);
  void doEndMoveTower(const std::shared_ptr<QXGrid>& cell);
  void installTowerOperations();
  void recomputeRoads();
  void doAddObstacle(const std::shared_ptr<QXGrid>& cell, const std::shared_ptr<QXObstacle>& obstacle);
  void doRemoveObstacle(const std::shared_ptr<QXGrid>& cell);
  // A container that takes no input, inserted as the scene's child at index.
  std::shared_ptr<runtime::display::Group> addOverlay(std::size_t index);
  std::shared_ptr<runtime::display::Node> cellPicture(BitmapClip& clip, int frame, GridPos at) const;
  void onNextBatch(std::int32_t n, int tick);
  void onBornTimer(const std::shared_ptr<QXBornMonsterPara>& cursor,
                   const std::shared_ptr<std::vector<std::shared_ptr<QXBornMonsterPara>>>& wave, QXProxyTimer& timer);
  void spawnOnRoad(const QXBornMonsterPara& cursor, const std::shared_ptr<QXMonsterTemplate>& row,
                   std::int32_t hp, std::int32_t drop, const std::shared_ptr<const MonsterRoad>& road);
  std::int32_t waveMonsterTotal(const BattleData::BornRowList& rows);
  void decideNextBatchPermission();
  // The one way the energy changes; never below 0.
  void addFightPower(std::int32_t change);
  std::int32_t killEnergy(QXMonster& monster, QXTower* tower);
  std::shared_ptr<QXFightData> fightDataOf(const std::string& userID) const;
  double towerTreeEnergyGet(const QXTower& tower) const;
  double towerSoulEnergyGain(const QXTower& tower) const;
  double formula(std::string_view name, const FormulaArgs& args) const;
  void installPrincessSkillHooks();
  QXPrincessUIInputs princessUIInputs() const;
  const std::shared_ptr<QXMonsterBattle>& monsterBattle();

  std::shared_ptr<runtime::display::Group> below_;
  std::shared_ptr<QXSceneObjectContainer> container_;
  MonsterRangeIndex monsterRangeIndex_{*container_};
  std::shared_ptr<runtime::display::Group> bullets_;
  std::shared_ptr<runtime::display::Group> shootLines_;
  std::shared_ptr<runtime::display::Group> above_;
  std::vector<std::shared_ptr<QXTower>> towerList_;
  std::vector<std::shared_ptr<QXMonster>> monsterList_;
  std::weak_ptr<QXSceneObject> selected_;
  BattleData sceneData_;
  std::shared_ptr<MapData> mapData_;
  std::shared_ptr<QXBattleEndPointMovie> endMovie_;
  std::shared_ptr<runtime::display::Clip> mcMonsterMoveToEndAnimation_;
  runtime::Subscription endAnimationWatch_;
  std::unique_ptr<QXFunctionScope> bus_;  // the scene's bus keys, made with the scene
  std::unique_ptr<QXProxyTimer> fightTimer_;
  std::unique_ptr<QXProxyTimer> towerCreateAnimationTimer_;
  std::shared_ptr<runtime::display::Group> monsterStartBornPointGuidePanel_;
  std::unique_ptr<QXProxyTimer> nextBatchMonsterBornCoolDownTimer_;
  std::vector<std::shared_ptr<runtime::display::TextBox>> nextBatchMonsterBornCoolDownTextFileList_;
  std::int32_t bornCoolDownTicks_ = 0;
  std::vector<std::unique_ptr<QXProxyTimer>> holds_;
  bool gameStartHookDone_ = false, bornStartHookDone_ = false, bornEndHookDone_ = false;
  bool onClock_ = false;
  void traceAppEvent(std::string_view what) const;
  bool held_ = false;
  bool appEventInstalled_ = false;
  int inTick_ = 0;  // depth of the scene's own tick calls (update, its timers)
  std::optional<runtime::display::Rect> centerRect_;
  double mapWidth_ = 0, mapHeight_ = 0;
  bool removeButtonShown_ = false;
  bool stopImmediateVisible_ = false;
  bool isTestPlatform_ = false;
  int lastSynchronizedTick_ = -1;
  void recordInput(const UserOperation& op);
  std::vector<RecordedInput> inputRecord_;
  bool inputRecordComplete_ = true;
  int desyncCount_ = 0;
  ServerTickGate serverTicks_;
  bool waitingForServer_ = false;
  std::unique_ptr<QXProxyTimer> serverWaitNotice_;  // tells the player while the wait lasts
  bool disposed_ = false;
  // Waves and monsters.
  FormulaCall formulas_;
  QXSceneFightInputs fightInputs_;
  std::function<double()> boxRandom_;
  std::vector<int> boxKinds_, keptBoxKinds_;
  std::vector<std::unique_ptr<QXProxyTimer>> spawnTimers_;
  std::shared_ptr<QXMonsterBattle> monsterBattle_;
  std::int32_t monsterIDIndex_ = 1000;
  std::int32_t goldBoxLimit_ = 0, silverBoxLimit_ = 0, copperBoxLimit_ = 0;
  std::int32_t goldBoxCounter_ = 0, silverBoxCounter_ = 0, copperBoxCounter_ = 0;
  std::vector<std::shared_ptr<QXMonster>> focusMonsterList_;
  bool focusListMade_ = false;
  std::int32_t preCostPower_ = 0;
  std::set<std::int32_t> paidKills_;
  std::shared_ptr<runtime::display::Group> monsterRoadGuideArea_;
  std::shared_ptr<runtime::display::Group> gridMarkArea_;
  std::vector<std::shared_ptr<QXTower>> sceneTowerList_;
  std::vector<std::shared_ptr<QXTower>> playCreatingTowerList_;
  std::shared_ptr<QXTowerBattle> towerBattle_;
  std::shared_ptr<QXBattleWarriorInfoManager> battleWarriorInfos_;
  std::unique_ptr<QXSceneHud> hud_;
  std::shared_ptr<QXWell> well_;
  std::shared_ptr<QXWakeUpTower> wakeUpTower_;

  std::shared_ptr<runtime::display::Clip> princessListClip_;
  std::shared_ptr<QXPrincessUIList> princessUIList_;
  std::vector<std::shared_ptr<QXPrincessInitiativeSkill>> castingPrincessSkills_;
  // Towers out of the fight (sold, expired, struck away): inactive, readable until dispose.
  std::vector<std::shared_ptr<QXTower>> removedTowerList_;
  std::vector<std::shared_ptr<void>> keptUntilDispose_;
};
