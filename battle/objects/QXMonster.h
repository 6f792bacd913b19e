#pragma once
// A monster on the battle map: a scene object named "MonsterInScene" made
// from its monster row. It walks its road with its own mover, carries hit
// points, speed and armour that buffs change, offers cast timings to its
// skill tasks, and ends in one of three ways: killed (death settlement, kill
// report, death skill, death clip, then `kill` disposes it), escaped at the
// end of its road (reported, disposed), or its lifetime over (disposed,
// nothing reported).
//
// What it needs of its battle comes through `Battle` (one per battle, set by
// the scene): the formulas, the fight kind, the scene's reports and removal,
// the resistance table and the "showMonsterHurt" switch, read once per battle.
// Display-only parts (the bar, the marks, the hit texts) never change
// simulated state.
//
// Pictures: the clip dictionary is the "monster_" + assets_id bucket of the
// battle's class space ("m_tr", "m_br", optionally "maiMeng"); key points come
// from the walk clip in use at its flip (from the monster's own clips while an
// image swap is in force). A monster whose asset is missing walks with the
// clips' middle as its points and shows nothing. The death clip is the one set
// by `setDeadBitmapMovie` or the cached "DefaultDieMonsterSmallAnim"; `kill`
// runs at its last frame (at once when the battle has neither).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/objects/QXMonsterBattle.h"
#include "battle/objects/QXMonsterHP.h"
#include "battle/objects/QXMonsterMarks.h"
#include "battle/objects/QXSceneObject.h"
#include "battle/objects/QXSceneObjectMoveDriver.h"
#include "battle/skills/QXMonsterSkillTask.h"
#include "core/QXGlobaldef.h"
#include "runtime/RecyclingAllocator.h"
#include "templates/QXMonsterResistanceTemplate.h"
#include "templates/QXMonsterTemplate.h"

class QXTower;

class QXMonster : public QXSceneObject, private QXSceneObjectMoveDriver::Walker {
 public:
  static inline const std::string MONSTER_NAME_IN_SCENE = "MonsterInScene";
  static inline const std::string SOURCE_MONSTER = "monster_";
  static inline const std::string ANIMATION_NAME_TR = "m_tr";
  static inline const std::string ANIMATION_NAME_BR = "m_br";
  static inline const std::string ANIMATION_NAME_MAI_MENG = "maiMeng";
  static constexpr int NONE = 1, GOLD = 2, SILVER = 3, COPPER = 4;
  static constexpr int MONSTER_RESISTANCE_TYPE_POSITIVE = 1;
  static constexpr int MONSTER_RESISTANCE_TYPE_NEGATIVE = 2;
  static constexpr int BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD = 2;
  static constexpr int BUFF_SETTLEMENT_TIME_TYPE_MONSTER_DEAD_BY_CURRENT_TOWER = 3;
  static constexpr int TICK_MS = 40;
  static constexpr double ROAD_STEP = 26;  // QXGrid::GRID_REAL_WIDTH: one road cell
  static inline const std::string DEFAULT_DIE_ANIMATION = "DefaultDieMonsterSmallAnim";

  // The monster's own resistances by buff type, as its wave row builds them.
  using ResistanceMap = QXMonsterMarks::ResistanceMap;

  using Battle = QXMonsterBattle;

  // Road: index 0 the end cell, at least two cells. A maximum of 0 or less becomes 1.
  // The mover walks this monster over the map of `world`.
  QXMonster(std::shared_ptr<Battle> battle, std::int32_t maxHP, std::shared_ptr<const MonsterRoad> road,
            std::shared_ptr<QXMonsterTemplate> row, std::int32_t dropFood, double lastTime, int boxType,
            QXSceneObjectMoveDriver::World world);
  // A test or tool without a battle: the targeting helpers read the row alone.
  explicit QXMonster(std::shared_ptr<const QXMonsterTemplate> row);
  ~QXMonster() override;

  static std::int32_t boxMaxHP(std::int32_t maxHP, int boxType, std::int32_t lifeDamage);
  // A battle's monster, in one of the blocks a battle's crowd is recycled in.
  template <class... Args>
  static std::shared_ptr<QXMonster> make(Args&&... args) {
    return runtime::makeRecycledShared<QXMonster>(std::forward<Args>(args)...);
  }

  void endCreate(QXProxyTimerManager* clock);
  void update(int tick) override;

  const std::shared_ptr<const QXMonsterTemplate>& getMonsterTemplate() const { return monsterTemplate_; }
  std::int32_t getMonsterTemplateID() const { return monsterTemplate_->monster_id; }
  const std::string& getSourceName() const { return sourceName_; }
  std::int32_t getDropFood() const { return dropFood_; }
  int boxType() const { return boxType_; }
  std::int32_t batchIndex = 0;
  void setMonsterID(std::int32_t id) { monsterID_ = id; }
  std::int32_t getMonsterID() const { return monsterID_; }
  void setMonsterResistanceTemplateMap(std::shared_ptr<const ResistanceMap> map) { resistances_ = std::move(map); }
  const std::shared_ptr<const ResistanceMap>& getMonsterResistanceTemplateMap() const { return resistances_; }

  double getCurrentHP() const { return currentHP_; }
  std::int32_t getMaxHP() const { return maxHP_; }
  bool isFullHP() const { return currentHP_ == maxHP_; }
  double getSpeed() const { return speed_; }
  std::int32_t armor() const { return armor_; }

  QXSceneObjectMoveDriver* getSceneObjectMoveDriver() const { return mover_; }
  std::int32_t getCurrentRoadPathIndex() const { return mover_ ? mover_->getRoadPathIndex() : 0; }
  void setRoadPathIndex(std::int32_t i) {
    if (mover_) mover_->setRoadPathIndex(i);
  }
  void locateToMonster(const QXMonster& other);
  const std::shared_ptr<const MonsterRoad>& getRoadPath() const { return roadPath_; }
  const QXGrid* getCurrentGrid() const { return mover_ ? mover_->getCurrentGrid() : nullptr; }
  // The map cell at the road index (the cell after the one walked to); null below 0.
  const QXGrid* getNextGrid() const;
  double getMoveDestance() const;
  // The road left: the road index in road steps (0 once the monster let its road go).
  double getLastRoadDestance() const {
    if (!mover_) return lastRoadDestance_;
    return onRoad_ ? mover_->getRoadPathIndex() * ROAD_STEP : 0;
  }

  double getBaseSpeed() const { return monsterTemplate_->speed; }
  double getCurrentBaseSpeed() const { return baseSpeed_; }
  // The base speed, at most the row's; restoring gives the row's again.
  void setBaseSpeed(double speed);
  void restoreBaseSpeed();
  void addDeBuffMultipleEffect(std::int32_t n) { deBuffMultipleEffect_ += n; }
  std::int32_t getDeBuffMultipleEffect() const { return deBuffMultipleEffect_; }
  // Skill hits counted per tower (0 for a tower never counted).
  std::int32_t getTowerSkillCount(const QXTower& tower) const;
  void addTowerSkillCount(const QXTower& tower);
  void addSpeedEffect(std::int32_t n);
  void setOneceSpeedEffect(std::int32_t n);
  std::int32_t getOneceSpeedEffect() const { return oneceSpeedEffect_; }
  void addArmorEffect(std::int32_t n);
  void addHPEffect(std::int32_t n) { hpEffect_ += n; }
  void addmonsterDamageEffect(std::int32_t n) { monsterDamageEffect_ += n; }
  std::int32_t getHPEffect() const { return hpEffect_; }
  std::int32_t getSpeedEffect() const { return speedEffect_; }
  std::int32_t getArmorEffect() const { return armorEffect_; }
  std::int32_t getMonsterDamageEffect() const { return monsterDamageEffect_; }
  void setStopMove(bool v) { mover_->setStopMove(v); }
  void setCompulsoryStopMove(bool v) { mover_->setCompulsoryStopMove(v); }
  void setGoBack(bool v) {
    if (canBeGoBack_) mover_->setGoBack(v);
  }
  void setCanBeGoBack(bool v) { canBeGoBack_ = v; }
  void setPetrifaction(bool v);
  bool isPetrifaction() const { return mover_ && mover_->isPetrifaction(); }
  bool canActiveSkill() const { return canActiveSkill_; }
  void setCanActiveSkill(bool v) {
    if (canSlent_) canActiveSkill_ = v;
  }
  void setCanSlent(bool v) { canSlent_ = v; }
  bool isAttackFocus() const { return attackFocused_; }
  void setAttackFocus(bool v) { attackFocused_ = v; }
  void showBeingAimedLogo();
  void addSkillTask(std::shared_ptr<QXMonsterSkillTask> task) {
    skillTasks_.push_back(std::move(task));
    timedOfferFrom_ = QXMonsterSkillTask::ANY_TICK;
  }
  // Called by a task whose every-N-ms count was restarted: the offers of timing 3 are made again.
  void skillTaskRestarted() { timedOfferFrom_ = QXMonsterSkillTask::ANY_TICK; }
  const std::vector<std::shared_ptr<QXMonsterSkillTask>>& skillTasks() const { return skillTasks_; }
  // The serial list's turn counter.
  std::int32_t skillTaskIndex() const { return skillTaskIndex_; }

  // The walk clip and flip for a mover direction (1..4; others keep the clip).
  const std::string& currentAnimationName() const { return *currentAnimationName_; }
  int currentAnimationType() const { return currentAnimationType_; }

  // The "maiMeng" clip: the monster stands and refuses debuffs while it plays.
  void playMaiMengAnimation();
  const std::shared_ptr<BaseAnimation>& maiMengAnimation() const { return maiMengAnimation_; }
  // Image swap keeping the monster's place (the new gravity point where the old one was).
  void changeBitmapMovie(BitmapClipManager::BucketHandle clips) override;
  void restoreBitmapMovie() override;
  void setDeadBitmapMovie(std::shared_ptr<BitmapClip> clip) { deadBitmapMovie_ = std::move(clip); }
  const std::shared_ptr<BaseAnimation>& deadAnimation() const { return deadAnimation_; }
  const QXMonsterMarks& marks() const { return marks_; }
  const std::shared_ptr<runtime::display::Node>& headMark() const { return headMark_; }

  void hurt(QXAttacker* attacker, const std::string& userID, double damage, std::int32_t armorIgnore,
            bool crit = false) override;
  void addBuff(const BuffPtr& buff) override;
  void addHP(std::int32_t n);
  void kill() override;
  void dispose() override;
  QXMonsterHP* healthBar() const { return monsterHP_.get(); }
  bool hurtShown() const { return hpShown_; }

 protected:
  const std::shared_ptr<BitmapClip>& getCurrentMovie() override;

 private:
  // Offers a cast timing to the skill tasks at the battle's tick (the one
  // read now, or the one the caller has), when they may cast at all.
  void activeMonsterSkillTask(int timing);
  bool mayOfferSkillTasks() const { return !skillTasks_.empty() && canActiveSkill_ && !isPetrifaction(); }
  void offerSkillTasks(int timing, std::int32_t tick) {
    // Asked on every tick of every monster with a skill: mostly left out here.
    if (timing == QXGlobaldef::SKILL_CAST_TIMING_EVERY_SEVERAL_SECONDS && tick < timedOfferFrom_) return;
    askSkillTasks(timing, tick);
  }
  void askSkillTasks(int timing, std::int32_t tick);
  void changeSpeed();
  void changeArmor();
  // What the mover asks of the monster it walks (QXSceneObjectMoveDriver::Walker):
  // the walk clip's gravity point, the place, the depth order; the walk clip
  // by direction on each step, the cast offer on arriving in a cell, the escape at the end.
  runtime::display::Point walkGravityPoint() override;
  void walkPlace(double x, double y) override;
  void walkRefile() override;
  void walkFrame(int direction) override;
  void walkArrived() override;
  void walkEnded() override { escape(); }
  void escape();
  void die(const std::string& userID, QXTower* killer);
  void playDeadAnimation();
  void addHeadMark(std::int32_t headIcon);
  void refile();
  // Kept out of getCurrentMovie, whose answer is mostly the one kept.
  [[gnu::noinline]] void lookUpKeyClip(const BitmapClipManager::BucketHandle& clips);
  double clipWidth(const std::string& name) const;
  bool negativeResistanceApplies() const;
  std::int32_t nowTick() const { return battle_ && battle_->currentTick ? battle_->currentTick() : 0; }

  // Read on every tick by the step, the update, the walk frame and the
  // refiling, and by the towers' range tests and the bullets' aim: right
  // after the walker's table pointer and right before the mover's own steady
  // fields, so that a monster's tick reads one run of cache lines there. (With
  // the key-clip cache after the mover instead, the tick field missed the
  // last-level cache 11 % more often and the 2,000-monster flood 1 % less.)
  QXSceneObjectMoveDriver* mover_ = nullptr;  // walk_'s mover, or null
  // One of the two walk names; the walk step compares addresses, not texts.
  const std::string* currentAnimationName_ = &ANIMATION_NAME_BR;
  const std::string* playedAnimationName_ = nullptr;
  double lastTime_ = 0;
  std::vector<std::shared_ptr<QXMonsterSkillTask>> skillTasks_;
  std::shared_ptr<Battle> battle_;  // its hooks: the refiling of every third step among them
  // Offers of timing 3 before this tick are left out: every task they would
  // ask refuses them (see QXMonsterSkillTask::firstTimedCastTick).
  std::int64_t timedOfferFrom_ = QXMonsterSkillTask::ANY_TICK;
  std::int32_t monsterBornTick_ = 0;
  int currentAnimationType_ = 0;
  bool canActiveSkill_ = true;
  // Whether the monster still holds its road (roadPath_ set): until its dispose.
  bool onRoad_ = false;
  bool changeBitmapLock_ = false;
  // Read by the range tests of towers and the bullets' aim (key points).
  std::shared_ptr<BitmapClip> keyClip_;  // the clip key points are read from
  // What keyClip_ was looked up for: the walk name and the dictionary (held,
  // so a new dictionary never takes its address). Dictionaries are replaced, never changed.
  const std::string* keyName_ = nullptr;
  BitmapClipManager::BucketHandle keyMap_;
  // The mover lives in the monster's own block (none without a road).
  std::optional<QXSceneObjectMoveDriver> walk_;
  std::shared_ptr<const MonsterRoad> roadPath_;

 protected:
  // Without a mover (targeting fixtures), the progress the helpers read.
  double currentHP_ = 0;
  double moveDestance_ = 0;
  double lastRoadDestance_ = 0;

 private:
  // What the state digest reads of every monster besides its place and its
  // road, in the 60 bytes from the hit points (one or two cache lines, by
  // where the block lands, where they lay over four).
  std::int32_t maxHP_ = 100;
  std::int32_t dropFood_ = 0;
  double speed_ = 0;
  std::int32_t armor_ = 0;
  std::int32_t monsterID_ = 0;
  std::int32_t skillTaskIndex_ = 0;
  int boxType_ = NONE;
  bool attackFocused_ = false;
  std::shared_ptr<const QXMonsterTemplate> monsterTemplate_;
  std::shared_ptr<QXMonsterHP> monsterHP_;
  std::shared_ptr<const ResistanceMap> resistances_;
  QXMonsterMarks marks_;
  std::shared_ptr<runtime::display::Node> headMark_;  // the badge or the head icon
  std::shared_ptr<BitmapClip> deadBitmapMovie_;
  std::shared_ptr<BaseAnimation> deadAnimation_;
  std::shared_ptr<BaseAnimation> maiMengAnimation_;
  runtime::display::Point changeBitmapMovieOffest_{};
  std::string sourceName_;
  double gridSpeed_ = 0, baseSpeed_ = 0;
  std::int32_t speedEffect_ = 0, oneceSpeedEffect_ = 0, hpEffect_ = 0, armorEffect_ = 0, monsterDamageEffect_ = 0;
  std::int32_t deBuffMultipleEffect_ = 0;
  std::int32_t baseArmor_ = 0;
  // Keyed by the tower's owner block, not its address: a tower made later at a
  // gone tower's address must not inherit its count (the map's weak
  // references keep the blocks, so no address comes back while counted).
  std::map<std::weak_ptr<const void>, std::int32_t, std::owner_less<>> towerSkillCountMap_;  // looked up only, never walked
  bool firstHurt_ = true, hpShown_ = false, canSlent_ = true, canBeGoBack_ = true;
  bool released_ = false;
};
