#pragma once
// A tower: one warrior standing on one tower cell, a scene object named
// "TowerInScene" and an attacker. It is made by the scene (constructor, then
// `initTower`), fades in through creation steps (`playCreatingAnimation`
// once per tick) until its add operation executes (`stopCreatingAnimation`,
// which always completes the creation and puts it on the battle clock), then
// runs `update` every battle tick: decide a shot at its interval, hold the
// target through the wind-up, release bullets or warrior skills on the
// attack clip's shoot frame. Every chance comes from the fight's generator,
// in this order: one skill-chance draw per target at a decision (only when
// the warrior has a skill), then at a release the talents' and princesses'
// draws, and one critical draw per damaged list.
//
// What it needs of the scene comes through QXTowerBattle (one per battle).
// Star levels run 1 to 6 and cost the formula "kiss_cost" per level; selling
// refunds "recycle_warrior_energy" ("trials_recycle_warrior_energy" in trials).
// Art is optional: a figure class missing even after its substitutes leaves a
// pictureless tower that fights alike (and a log line).
//
// Lifetimes: `dispose` releases its clips and counters, leaves the battle
// clock and makes it inactive; a disposed tower never ticks and answers a star
// cost of 0 and no critical hit. Bullets it fired still deal their damage
// through a disposed tower, and nothing once the tower is gone.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "battle/objects/QXAttacker.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXFightTerms.h"
#include "battle/objects/QXSceneObject.h"
#include "battle/objects/QXTowerBattle.h"
#include "core/QXGlobaldef.h"
#include "core/QXSafetyData.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"

class QXBullet;
class QXProxyTimer;
class QXGrid;
class QXMonster;
class QXShakeOperator;
class QXShootLine;
namespace runtime::display {
class Clip;
}

class QXTower : public QXSceneObject, public QXAttacker {
 public:
  static inline const std::string SOURCE_TOWER = "tower_";
  static inline const std::string ANIMATION_NAME_WAIT_BR = "s_br";
  static inline const std::string ANIMATION_NAME_WAIT_TR = "s_tr";
  static inline const std::string ANIMATION_NAME_ATTACK_BR = "a_br";
  static inline const std::string ANIMATION_NAME_ATTACK_TR = "a_tr";
  static inline const std::string ANIMATION_NAME_SKILL_ATTACK_BR = "sa_br";
  static inline const std::string ANIMATION_NAME_SKILL_ATTACK_TR = "sa_tr";
  static inline const std::string ANIMATION_NAME_LINE__BULLET = "line_bullet";
  static inline const std::string ANIMATION_NAME_LINE__BULLET_START = "line_bullet_start";
  static inline const std::string ANIMATION_NAME_LINE__BULLET_END = "line_bullet_end";
  static constexpr int MAX_WAIT_TICK_COUNT = 125;
  static constexpr int TICK_MS = 40;
  static constexpr int BOSS_RANGE_BONUS = 25;

  using MonsterList = std::vector<std::shared_ptr<QXMonster>>;
  using SceneObjectList = std::vector<std::shared_ptr<QXSceneObject>>;

  // A tower standing for targeting and map tests only: no record, no battle.
  explicit QXTower(std::string userID = {});
  QXTower(std::shared_ptr<QXTowerBattle> battle, std::string userID, std::shared_ptr<QXGrid> grid,
          std::shared_ptr<QXBattleWarriorInfo> record, std::shared_ptr<const QXFightTerms> fightData,
          std::int32_t creationTick = 0, std::int32_t lastTime = 0);
  ~QXTower() override;

  // The figure's asset id after the substitutes of 10031 and 10042.
  static std::int32_t figureSourceID(std::int32_t assetID);

  // Creation.
  void initTower();
  void playCreatingAnimation();
  void stopCreatingAnimation();
  void createTowerOk();
  bool isCreateTowerComplete() const { return createTowerComplete_; }
  bool isCreating() const { return creatingClip_ != nullptr || creatingSteps_ > 0; }
  // A moved tower on its new cell: its creating clip plays again until the
  // move's end completes it (it stays complete meanwhile).
  void replayCreatingAnimation() { replayCreating_ = true; }

  // Star level and energy.
  std::int32_t getCurrentStarLevel() const;
  std::int32_t getMaxStarLevel() const;
  void setStarLevel(std::int32_t n);
  bool isMaxLevel() const;
  std::int32_t getUpToTargetLevelCost(std::int32_t target) const;
  std::int32_t getTowerRemoveReturnFood() const;

  // Permissions and locks.
  bool canUseStarLevelUp() const;
  bool canUseRemoveTower() const;
  void setTowerLevelUpLock(bool on) { towerLevelUpLock_ = on; }
  void setTowerRemoveLock(bool on) { towerRemoveLock_ = on; }
  // The scene's answer when a removal asked for did not happen: the tower may be sold again.
  void towerRemoveRefused() { towerRemoveLock_ = false; }
  bool towerLevelUpLock() const { return towerLevelUpLock_; }
  bool towerRemoveLock() const { return towerRemoveLock_; }

  // Cell and movement.
  const std::shared_ptr<QXGrid>& getCurrentGrid() const { return grid_; }
  void setCurrentGrid(std::shared_ptr<QXGrid> grid);
  bool isStartMoving() const { return startMoving_; }
  void setStartMoving(bool on) { startMoving_ = on; }
  double getLastMoveTime() const { return lastMoveTime_; }
  void setLastMoveTime(double ms) { lastMoveTime_ = ms; }
  double getLastClickTime() const { return lastClickTime_; }
  void setLastClickTime(double ms) { lastClickTime_ = ms; }

  // Accessors.
  const std::string& userID() const { return userID_; }
  const std::string& getUserID() const { return userID_; }
  const std::shared_ptr<QXBattleWarriorInfo>& getBattleWarriorInfo() const { return battleWarriorInfo_; }
  const std::shared_ptr<const QXFightTerms>& getFightData() const { return fightData_; }
  // The battle's hooks (the chained knives of its talents fly through them).
  const std::shared_ptr<QXTowerBattle>& towerBattle() const { return battle_; }
  std::int32_t getCreateCostPower() const { return createCostPower_; }
  void setCreateCostPower(std::int32_t n) { createCostPower_ = n; }
  const std::shared_ptr<QXTower>& getCopyTower() const { return copyTower_; }
  void setCopyTower(std::shared_ptr<QXTower> copy) { copyTower_ = std::move(copy); }
  const std::string& getWaitAnimationType() const { return waitAnimationType_; }
  void setWaitAnimationType(std::string name) {
    waitAnimationType_ = std::move(name);
    ++animationNamesRevision_;
  }
  const std::string& getShootAnimationType() const { return shootAnimationType_; }
  int getFlipType() const { return flipType_; }
  std::int32_t sourceID() const { return sourceID_; }
  std::shared_ptr<QXWarriorSkillTemplate> getSkillTemplate() const;
  std::int32_t lastTime() const { return lastTime_; }

  // Numbers.
  void changeAttack();
  void changeShootSpeed();
  void changeShootRange();
  std::int32_t getAttack() const { return runtime_cut(attackData_.getValue()); }
  std::int32_t getNextLevelAttack() const;
  std::int32_t shootSpeed() const { return runtime_cut(shootSpeedData_.getValue()); }
  std::int32_t getShootSpeed() const { return shootSpeed(); }
  std::int32_t shootRangeValue() const;
  std::int32_t getShootRangeViewValue() const { return runtime_cut(shootRangeData_.getValue()); }
  double getSkillProbability() const { return skillProbabilityData_.getValue(); }
  void addAttackEffect(std::int32_t n);
  void addSpeedEffect(std::int32_t n);
  void addShootRangeEffect(std::int32_t n);
  std::int32_t getAttackEffect() const { return attackEffect_; }
  std::int32_t getSpeedEffect() const { return speedEffect_; }
  std::int32_t getShootRangeEffect() const { return rangeEffect_; }
  void addSkillMultipleEffect(std::int32_t n) { skillMultipleEffect_ += n; }
  void addPrincessPassiveSkillTriggerEffect(std::int32_t n) { princessPassiveSkillTriggerEffect_ += n; }
  std::int32_t getSkillMultipleEffect() const { return skillMultipleEffect_; }
  std::int32_t getPrincessPassiveSkilTriggerEffect() const { return princessPassiveSkillTriggerEffect_; }
  void setCannotAttack(bool on) { cannotAttack_ = on; }
  bool isTowerCannotAttack() const { return cannotAttack_; }

  // Attacker.
  void attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore) override;
  void attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore,
                             const std::function<void(QXSceneObject&)>& onHit);
  void attackSceneObject(QXSceneObject& object, double attack, std::int32_t armorIgnore) override;
  double getTowerCritMultiple();
  // The attack after the crit roll, and whether it was a crit.
  std::pair<double, bool> rollCrit(double attack);

  // Talents.
  void activeWarriorAttackTalent(QXSceneObject* monster, std::int32_t attack, const SceneObjectList* objects);
  void activeAuxiliaryTalent(const SceneObjectList* objects);
  void activeSceneObjectAuxiliaryTalent(const std::shared_ptr<QXSceneObject>& object);
  const std::vector<std::shared_ptr<QXTowerTalent>>& warriorTalentList() const { return warriorTalentList_; }

  // For the scene's beam drawing.
  std::shared_ptr<QXShootLine> createShootLine();
  std::shared_ptr<QXMonster> getCurrentAimMonster() const;
  bool skillShoot() const { return isSkillShoot_; }
  std::optional<runtime::display::Point> getShootPoint();

  // Targeting: at most one target, focused monsters first, then every
  // monster in range of the strips by the road order (least road left, then
  // farther walked, then the strip walk's order: the tower's strip, those
  // above it, then those below). The scene's MonsterRangeIndex answers it.
  MonsterList getShootMonsters();
  // The same pick into `found`, empty at the call (the tower's own list keeps its room between decisions).
  void findShootMonsters(MonsterList& found);
  bool canBeShoot(const QXMonster* monster, std::int32_t extra = 0);

  // Per tick.
  void update(int tick) override;

  // Shot state, read by the scene, the skills and tests.
  bool isShoot() const { return isShoot_; }
  bool isPlayShoot() const { return playShoot_; }
  std::int32_t lastShootTick() const { return lastShootTick_; }
  std::int32_t castingTick() const { return castingTick_; }
  std::int32_t towerCreatedTick() const { return towerCreatedTick_; }
  std::int32_t waitTickCount() const { return waitTickCount_; }
  const MonsterList& shootMonsters() const { return shootMonsters_; }
  const std::vector<std::shared_ptr<QXBullet>>& bulletList() const { return bulletList_; }

  // Decorations and states.
  void select(bool on) override;
  void playStarLevelUping() {}
  void stopStarLevelUping() {}
  void playStarLevelUpComplete();
  void playActiveWarriorTalentAnimation();
  // The drag picture's range circle and the stand area of the cell under it.
  void showShootRange(bool enabled);
  void showTowerStandArea(bool ok);
  // The tags that show while the tower's own effect raises its speed or attack.
  void showSpeedAddEffect();
  void showAttackAddEffect();
  const std::shared_ptr<runtime::display::Clip>& speedEffectText() const { return speedEffectText_; }
  const std::shared_ptr<runtime::display::Clip>& attackEffectText() const { return attackEffectText_; }
  const std::shared_ptr<runtime::display::Clip>& moveProgress() const { return mcTowerMoveProgress_; }
  // An NPC tower's bubble with its statement: 5000 ms the first time, then
  // while the pointer is over the tower. It lives in the scene's display.
  void showNPCDescription();
  void hideNPCDescription();
  const std::shared_ptr<runtime::display::Node>& npcDescription() const { return mcDescription_; }
  bool playedWingAnimation() const { return playedWingAnimation_; }
  void setShankeOperatior(std::shared_ptr<QXShakeOperator> counter) { shankeOperatior_ = std::move(counter); }
  const std::shared_ptr<QXShakeOperator>& getShankeOperatior() const { return shankeOperatior_; }
  void addDamageStatisticsValue(std::int64_t n) {
    if (n >= 0) damageStatistics_ += n;
  }
  void addEffectiveDamageStatisticsValue(std::int64_t n) {
    if (n >= 0) effectiveDamageStatistics_ += n;
  }
  std::int64_t damageStatistics() const { return damageStatistics_; }
  std::int64_t effectiveDamageStatistics() const { return effectiveDamageStatistics_; }
  std::int64_t getDamageStatisticsValue() const { return damageStatistics_; }
  std::int64_t getEffectiveDamageStatisticsValue() const { return effectiveDamageStatistics_; }

  void dispose() override;

 protected:
  const std::shared_ptr<BitmapClip>& getCurrentMovie() override;

 private:
  static std::int32_t runtime_cut(double v);
  bool draw(double chance) const;
  double surfaceEffect(std::int32_t kind) const;
  const QXFightTerms& fightTerms() const { return fightData_ ? *fightData_ : noFightData_; }
  bool isLocalOwner() const;
  void locateToGrid();
  void shoot(int tick);
  void playShootAnimation(runtime::display::Point point, bool skill);
  // Whether a target of the shot being wound up is still in range (its bullets' or else its skills').
  bool holdsATargetInRange();
  void doShoot();
  void refreshStarMark();
  void showWings();
  void vanishWings();
  void ensureWings();
  void buildStripList();
  void refreshMoveProgress();
  // A hidden tag at (0, 60) with a tool-clock check every tick.
  void makeTag(std::shared_ptr<runtime::display::Clip>& tag, std::unique_ptr<QXProxyTimer>& timer,
               std::string_view className, std::function<bool()> shows);
  double costArgs(std::array<double, 6>& out) const;

  std::shared_ptr<QXTowerBattle> battle_;
  std::string userID_;
  std::shared_ptr<QXGrid> grid_;
  std::shared_ptr<QXBattleWarriorInfo> battleWarriorInfo_;
  std::shared_ptr<const QXFightTerms> fightData_;
  QXFightTerms noFightData_;
  std::int32_t sourceID_ = 0;
  std::shared_ptr<QXTower> copyTower_;
  std::int32_t createCostPower_ = 0;
  std::vector<std::shared_ptr<QXTowerTalent>> warriorTalentList_;
  mutable std::shared_ptr<QXWarriorSkillTemplate> warriorSkillTemplate_;
  mutable bool skillLooked_ = false;

  QXSafetyData attackData_, skillProbabilityData_, maxStarLevelData_, currentStarLevelData_;
  std::int32_t attackEffect_ = 0, speedEffect_ = 0, rangeEffect_ = 0, skillMultipleEffect_ = 0,
               princessPassiveSkillTriggerEffect_ = 0;

  std::int32_t shootCount_ = 1;
  double bulletSpeed_ = 0, skillSpeed_ = 0;
  bool hasSkill_ = false;  // of its row, like the numbers above: a decision draws the skill chance per target
  MonsterList shootMonsters_;
  std::vector<std::shared_ptr<QXBullet>> bulletList_;
  std::vector<std::shared_ptr<QXTowerSkillShot>> skillList_;
  std::size_t searchFromStrip_ = 0;  // the strip the target search starts from
  bool stripListBuilt_ = false;
  std::shared_ptr<QXShootLine> shootLine_;
  bool shootLineBuilt_ = false;

  bool haveSkillAttackAssets_ = false;
  // The clip of one of the two animation names, and what it was looked up for (see getCurrentMovie).
  struct MovieSlot {
    std::shared_ptr<BitmapClip> movie;
    BitmapClipManager::BucketHandle map;  // held, so a new dictionary never takes its address
    std::size_t mapSize = 0;
    std::uint32_t namesRevision = 0;
    bool looked = false;
    // The clip's shoot point by flip (none without one), read once each: a clip's key points stay.
    std::array<std::optional<runtime::display::Point>, 2> shootPoint;
    std::array<bool, 2> shootPointLooked{};
  };
  // The clip of the name through its slot (null when the figure has none).
  const std::shared_ptr<BitmapClip>& movieOf(MovieSlot& slot, const std::string& name);

  // What every tick reads, side by side: a tick touches few of the tower's lines.
  bool createTowerComplete_ = false;
  bool isShoot_ = false, playShoot_ = false, isSkillShoot_ = false, cannotAttack_ = false;
  bool playedWingAnimation_ = false;
  int flipType_ = 0;
  std::int32_t towerCreatedTick_ = 0;
  std::int32_t lastTime_ = 0;
  std::int32_t lastShootTick_ = 0, currentShootTick_ = 0, castingTick_ = 0, castingTickOffset_ = 1;
  std::int32_t waitTickCount_ = 50;
  std::int32_t shootRangeOffset_ = 0;
  // Counts the assignments of the two names below: what getCurrentMovie's lookups
  // and playName's repeats are keyed on.
  std::uint32_t animationNamesRevision_ = 0;
  // Which of the two names update played last, with the player's name serial
  // and the names' revision just after.
  enum class PlayedName : std::uint8_t { none, shoot, wait };
  struct Played {
    PlayedName which = PlayedName::none;
    unsigned nameSerial = 0;
    std::uint32_t namesRevision = 0;
  };
  Played played_;
  // Plays the shoot or the wait name with the tower's flip.
  void playName(PlayedName which);
  QXSafetyData shootSpeedData_, shootRangeData_;
  std::string shootAnimationType_ = ANIMATION_NAME_ATTACK_TR;
  std::string waitAnimationType_ = ANIMATION_NAME_WAIT_BR;
  MovieSlot shootMovie_, waitMovie_;
  std::shared_ptr<runtime::display::Clip> starMark_;

  bool replayCreating_ = false;
  std::int32_t creatingSteps_ = 0;
  bool towerLevelUpLock_ = false, towerRemoveLock_ = false, startMoving_ = false;
  double lastClickTime_ = 0, lastMoveTime_ = 0;
  std::int64_t damageStatistics_ = 0, effectiveDamageStatistics_ = 0;

  std::shared_ptr<BaseAnimation> creatingClip_;
  bool starMarkLooked_ = false;
  std::shared_ptr<BaseAnimation> starLevelUpCompleteAnmation_, callPrincessSkillAnimation_,
      activeWarriorTalentAnimation_;
  std::map<std::string, std::shared_ptr<BaseAnimation>> wingAnimationMap_, wingDisappearAnimationMap_;
  bool wingsLooked_ = false;
  std::shared_ptr<QXShakeOperator> shankeOperatior_;
  std::shared_ptr<runtime::display::Clip> mcShootRange_, speedEffectText_, attackEffectText_, mcTowerMoveProgress_;
  std::shared_ptr<BitmapClip> towerCreateMark_;
  std::shared_ptr<runtime::display::BitmapView> towerStandArea_;
  std::unique_ptr<QXProxyTimer> timer_, attackTimer_;
  std::shared_ptr<runtime::display::Node> mcDescription_;
  std::unique_ptr<runtime::Timer> descriptionTimer_;
  runtime::Subscription descriptionHide_;
  bool descriptionLooked_ = false;
  bool speedTagMade_ = false, attackTagMade_ = false;
};
