/*
 * Runs one tower from its creation effect through its shots to its disposal. The constructor reads
 * the record and the figure; playCreatingAnimation fades the figure in, and createTowerOk puts the
 * tower on the timer manager that drives update. There shoot picks targets and prepares bullets or
 * skills, and doShoot releases them some ticks later if their targets are still in range. Attack,
 * shot interval and range are stored values, recomputed by the change methods. What the tower
 * needs from the battle comes through optional callbacks in battle_, so each is tested before it
 * is called.
 */
#include "battle/objects/QXTower.h"

#include <algorithm>
#include <cmath>

#include "battle/objects/BattleClips.h"
#include "battle/objects/QXBullet.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXRecordFormula.h"
#include "battle/objects/QXShakeOperator.h"
#include "battle/objects/QXShootLine.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "core/LOGGER.h"
#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/assets/ClassSpace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Filters.h"
#include "runtime/display/TextBox.h"
#include "core/QXCoreServices.h"
#include "runtime/numbers.h"
#include "security/QXRandomSeed.h"
#include "templates/QXWarriorTemplate.h"

using runtime::display::Point;

namespace {

constexpr std::int32_t TREE_SAVE_ENERGY = 4;
constexpr std::int32_t TREE_CRIT_RATE = 10;

// Tried in order when the figure class is missing; the last is used unchecked.
const std::map<std::int32_t, std::vector<std::int32_t>> kFigureSubstitutes = {
    {10042, {30042, 40042}},
    {10031, {20031, 30031, 40031}},
};

std::string figureClass(std::int32_t id) { return QXTower::SOURCE_TOWER + std::to_string(id); }

}  // namespace

std::int32_t QXTower::runtime_cut(double v) { return runtime::cutInt32(v); }

QXTower::QXTower(std::string userID) : userID_(std::move(userID)) {
  setName(std::string(QXGlobaldef::TOWER_NAME_IN_SCENE));
  maxStarLevelData_.setValue(QXGlobaldef::TOWER_MAX_STAR_LEVEL);
  currentStarLevelData_.setValue(1);
}

// The short constructor runs first, so the name and star level 1 are already set here. A null
// battle is replaced by an empty one, which lets later code test a callback without testing
// battle_ itself. A missing record or template leaves the related members at their defaults.
QXTower::QXTower(std::shared_ptr<QXTowerBattle> battle, std::string userID, std::shared_ptr<QXGrid> grid,
                 std::shared_ptr<QXBattleWarriorInfo> record, std::shared_ptr<const QXFightTerms> fightData,
                 std::int32_t /*creationTick*/, std::int32_t lastTime)
    : QXTower(std::move(userID)) {
  battle_ = battle ? std::move(battle) : std::make_shared<QXTowerBattle>();
  grid_ = std::move(grid);
  battleWarriorInfo_ = std::move(record);
  fightData_ = std::move(fightData);
  lastTime_ = lastTime;
  // The tower has no parent yet, so the strip search inside this call finds nothing and is left to
  // a later call.
  changeShootRange();
  const auto row = battleWarriorInfo_ ? battleWarriorInfo_->getTemplate() : nullptr;
  if (row) {
    shootRangeOffset_ = runtime::cutInt32(row->rangle_offset);
    skillProbabilityData_.setValue(row->skill_probability);
    bulletSpeed_ = row->bullet_speed;
    skillSpeed_ = row->skill_speed;
    hasSkill_ = row->skill_id != 0;
  }
  sourceID_ = figureSourceID(battleWarriorInfo_ ? battleWarriorInfo_->getAssetsID() : 0);
  if (auto clips = BattleClips::many(figureClass(sourceID_))) {
    setClipMap(std::move(clips));
  } else {
    // A pictureless tower: it fights alike, it only shows nothing.
    LOGGER_WARN("[QXTower.QXTower]no figure ", figureClass(sourceID_), ", the tower shows a placeholder");
  }
  // What a shot makes is made now, with the tower: its bullet's art and the
  // room of its lists (as many targets as the tower shoots at once).
  QXBullet::prepareArt(std::string(QXGlobaldef::SOURCE_BULLET), sourceID_);
  shootMonsters_.reserve(static_cast<std::size_t>(shootCount_));
  bulletList_.reserve(static_cast<std::size_t>(shootCount_));
  // Looked up once here; playShootAnimation uses it to fall back to the plain attack clips when
  // the figure has none for skills.
  haveSkillAttackAssets_ = getMovie(ANIMATION_NAME_SKILL_ATTACK_BR) != nullptr;
  if (getMovie(ANIMATION_NAME_WAIT_BR)) {
    // The figure shows its first frame before its first tick.
    playFrame(ANIMATION_NAME_WAIT_BR);
    showCurrentFrame();
  }
  if (battleWarriorInfo_ && battle_->createTalent) {
    // A talent the factory returns as null is left out, so the loops over the list need no null
    // test.
    for (const auto& talent : battleWarriorInfo_->getTalentTemplateList())
      if (auto made = battle_->createTalent(talent, *this)) warriorTalentList_.push_back(std::move(made));
  }
}

QXTower::~QXTower() = default;

// An id with art of its own, or without substitutes, comes back as given, so the constructor must
// still expect to find no figure. For 10031 without art, 20031 and 30031 are tested in turn, and
// 40031 is the answer if both are missing.
std::int32_t QXTower::figureSourceID(std::int32_t assetID) {
  if (BattleClips::hasClass(figureClass(assetID))) return assetID;
  const auto found = kFigureSubstitutes.find(assetID);
  if (found == kFigureSubstitutes.end()) return assetID;
  const auto& tries = found->second;
  for (std::size_t i = 0; i + 1 < tries.size(); ++i)
    if (BattleClips::hasClass(figureClass(tries[i]))) return tries[i];
  return tries.back();
}

// The lookup is made once, and a null result is kept as well. skillLooked_ is set only when there
// is a record, so a call made before that does not spoil a later one.
std::shared_ptr<QXWarriorSkillTemplate> QXTower::getSkillTemplate() const {
  if (!skillLooked_ && battleWarriorInfo_) {
    skillLooked_ = true;
    warriorSkillTemplate_ = battleWarriorInfo_->skillTemplate();
  }
  return warriorSkillTemplate_;
}

// The battle's own draw takes precedence over the session's seed. With neither, the draw fails, so
// chance effects such as crits and skills do not happen.
bool QXTower::draw(double chance) const {
  if (battle_ && battle_->isHit) return battle_->isHit(chance);
  const auto& seed = QXSession::fightRandomSeed();
  return seed && seed->isHit(chance);
}

// A result of 0 stands for no bonus, and is also the answer when the cell or the callback is
// missing.
double QXTower::surfaceEffect(std::int32_t kind) const {
  return grid_ && battle_ && battle_->surfaceEffect ? battle_->surfaceEffect(*grid_, kind) : 0;
}

// A user id given by the battle decides alone; the session's id is asked only when that one is
// empty. With no id from either, the tower counts as someone else's.
bool QXTower::isLocalOwner() const {
  if (battle_ && !battle_->localUserID.empty()) return battle_->localUserID == userID_;
  const auto& local = QXSession::localUserID();
  return local && *local == userID_;
}

// ---- creation ------------------------------------------------------------

void QXTower::locateToGrid() {
  if (!grid_ || !battle_ || !battle_->gridPoint) return;
  const Point p = battle_->gridPoint(GridPos{grid_->rowIndex, grid_->colIndex});
  // Subtracting the gravity point puts that point of the figure, not its corner, half a cell
  // height below the cell's point. With a cell point x of 300 and a gravity x of 20 the tower
  // stands at x 280.
  const Point g = getGravityPoint(false);
  setPosition(p.x - g.x, p.y - g.y + QXGrid::GRID_HEIGHT / 2);
}

// Starts the figure fully transparent, which is the point playCreatingAnimation fades in from. The
// numbers are computed after the cell is known, because attack and shot interval include the
// cell's surface effect.
void QXTower::initTower() {
  locateToGrid();
  changeAttack();
  changeShootSpeed();
  changeShootRange();
  setBitmapAlpha(0);
}

// One step of the creation effect per call. After completion it does nothing unless
// replayCreating_ asks for a replay, and stopCreatingAnimation clears that request.
void QXTower::playCreatingAnimation() {
  if (isDisposed() || (createTowerComplete_ && !replayCreating_)) return;
  if (!creatingClip_) {
    std::string_view name = QXGlobaldef::TOWER_DEFAULT_CREATING_SOURCE_NAME;
    const std::int32_t vip = battle_ && battle_->rechargeVipLevel ? battle_->rechargeVipLevel(*this) : 0;
    // The first match wins: privilege comes before the level, a level of 6 or more before one of 2
    // to 5, and anything lower keeps the default name. If the clip is missing the fade goes on
    // without it.
    if (fightData_ && fightData_->isPrivilege) name = QXGlobaldef::TOWER_STAR_CREATING_SOURCE_NAME;
    else if (vip >= 6) name = QXGlobaldef::TOWER_VIP6_CREATING_SOURCE_NAME;
    else if (vip >= 2) name = QXGlobaldef::TOWER_VIP2_CREATING_SOURCE_NAME;
    if (auto clip = BattleClips::one(std::string(name))) {
      creatingClip_ = std::make_shared<BaseAnimation>(clip);
      creatingClip_->setMouseEnabled(false);
      const Point own = clip->getPoint("mc_gravityPoint");
      const Point g = getGravityPoint(false);
      creatingClip_->setPosition(g.x - own.x, g.y - own.y);
      addChild(creatingClip_);
    }
  }
  ++creatingSteps_;
  // From alpha 0 about twenty steps of 0.05 reach full opacity; min holds it there if more steps
  // follow.
  setBitmapAlpha(std::min(1.0, getPixels()->alpha() + 0.05));
  if (creatingClip_) creatingClip_->update(0);
}

void QXTower::stopCreatingAnimation() {
  // Always completes, even when no creation step ran before the add
  // operation (an online add due on the very next tick).
  if (isDisposed()) return;
  if (creatingClip_) {
    creatingClip_->setVisible(false);
    creatingClip_->dispose();
    removeChild(*creatingClip_);
    creatingClip_.reset();
  }
  creatingSteps_ = 0;
  replayCreating_ = false;
  createTowerOk();
}

// The flag has to be set before the tower joins the clock, because update returns at once without
// it; dispose uses the same flag to decide whether to leave the clock. Setting alpha to 1 ends the
// fade however many steps have run.
void QXTower::createTowerOk() {
  if (isDisposed()) return;
  createTowerComplete_ = true;
  refreshStarMark();
  setBitmapAlpha(1);
  QXProxyTimerManager::defaultInstance().addTask(*this);
}

// ---- star levels and energy ---------------------------------------------

std::int32_t QXTower::getCurrentStarLevel() const { return runtime::cutInt32(currentStarLevelData_.getValue()); }

// A level outside 1 to the maximum is ignored, not clamped. Only the star mark is refreshed here;
// the stored attack takes in the new level when changeAttack runs.
void QXTower::setStarLevel(std::int32_t n) {
  if (n < 1 || n > QXGlobaldef::TOWER_MAX_STAR_LEVEL) return;
  currentStarLevelData_.setValue(n);
  refreshStarMark();
}

std::int32_t QXTower::getMaxStarLevel() const { return runtime::cutInt32(maxStarLevelData_.getValue()); }

bool QXTower::isMaxLevel() const { return getCurrentStarLevel() >= getMaxStarLevel(); }

// A target at or below the current level costs nothing, so callers may pass one without checking
// it first.
std::int32_t QXTower::getUpToTargetLevelCost(std::int32_t target) const {
  if (!battleWarriorInfo_ || target <= getCurrentStarLevel()) return 0;
  return battleWarriorInfo_->getUpToTargetLevelCost(target, fightTerms());
}

// The food given back comes from a named formula, one for trials fights and another for the rest,
// and is cut to a whole number. Without a record it is 0; without a template only the base cost
// falls to 0.
std::int32_t QXTower::getTowerRemoveReturnFood() const {
  if (!battleWarriorInfo_) return 0;
  const auto row = battleWarriorInfo_->getTemplate();
  const auto& f = fightTerms();
  const formula::Arg args[] = {
      {"base_cost", row ? row->cost : 0.0},
      {"kiss_num", getCurrentStarLevel()},
      {"equip_energy_intensity", f.equipWarriorEnergyGainIntesity},
      {"fruit_intensity", 0},
      {"princess_energy_intensity", 0},
      {"soul_cost_effect", battleWarriorInfo_->getSoulEffectValue(QXGlobaldef::WARRIOR_ADD_ENERGY_EFFECT)},
      {"tree_energy_save", f.getTruthTreeBattleAddValue(TREE_SAVE_ENERGY)},
      {"talent_effect", battleWarriorInfo_->getTalentAttackEffect(QXGlobaldef::WARRIOR_ADD_ENERGY_EFFECT)},
  };
  const bool trials = battle_ && battle_->isTrialsFight;
  return runtime::cutInt32(
      QXRecordFormula::run(trials ? "trials_recycle_warrior_energy" : "recycle_warrior_energy", args));
}

void QXTower::refreshStarMark() {
  const std::int32_t star = getCurrentStarLevel();
  // The lookup is tried once even if it fails, since update and setStarLevel come through here
  // again and again. The filter is put on at that time, so ownership has to be known by then.
  if (!starMarkLooked_) {
    starMarkLooked_ = true;
    starMark_ = BattleClips::vector("TowerStarLevel");
    if (starMark_) {
      starMark_->setMouseEnabled(false);
      if (!isLocalOwner()) starMark_->setFilters({runtime::display::ColorMatrixFilter{QXGlobaldef::BLACK_WHITE_FILTER}});
      addChild(starMark_);
    }
  }
  if (!starMark_) {
    // No mark to show: the record still learns the level.
    if (battleWarriorInfo_) battleWarriorInfo_->setStarLvl(star);
    return;
  }
  const Point g = getGravityPoint(false);
  starMark_->setPosition(g.x, g.y - std::floor(starMark_->height() / 2));
  // A mark with fewer frames than the level stays on its last frame: with three frames and level 4
  // it shows frame 3, and the record's level is left as it was.
  if (starMark_->totalFrames() < star) {
    starMark_->gotoAndStop(starMark_->totalFrames());
    return;
  }
  starMark_->gotoAndStop(star);
  if (battleWarriorInfo_) battleWarriorInfo_->setStarLvl(star);
}

// ---- permissions and cell -------------------------------------------------

bool QXTower::canUseStarLevelUp() const {
  return battleWarriorInfo_ && battleWarriorInfo_->mouseEnabled() && createTowerComplete_ && !towerLevelUpLock_ &&
         isLocalOwner();
}

bool QXTower::canUseRemoveTower() const {
  return battleWarriorInfo_ && battleWarriorInfo_->mouseEnabled() && createTowerComplete_ && !towerRemoveLock_ &&
         isLocalOwner();
}

// Only the position follows at once. The stored attack and shot interval take in the new cell's
// surface effect when changeAttack and changeShootSpeed next run.
void QXTower::setCurrentGrid(std::shared_ptr<QXGrid> grid) {
  grid_ = std::move(grid);
  locateToGrid();
}

// ---- numbers ---------------------------------------------------------------

void QXTower::changeAttack() {
  // The old value is kept so that the information panel is told only when the tower is selected
  // and the number has really changed. changeShootSpeed and changeShootRange follow the same
  // pattern.
  if (!battleWarriorInfo_) return;
  const std::int32_t old = getAttack();
  attackData_.setValue(battleWarriorInfo_->getTowerStarLevelAttack(
      userID_, getCurrentStarLevel(), attackEffect_, surfaceEffect(QXGlobaldef::WARRIOR_ATTACK_EFFECT)));
  if (isSelect() && old != getAttack() && battle_->updateWarriorInfo) battle_->updateWarriorInfo(*this);
}

// Uses the same effects as changeAttack, one level up, and stores nothing. The level is not held
// to the maximum here.
std::int32_t QXTower::getNextLevelAttack() const {
  if (!battleWarriorInfo_) return 0;
  return battleWarriorInfo_->getTowerStarLevelAttack(userID_, getCurrentStarLevel() + 1, attackEffect_,
                                                     surfaceEffect(QXGlobaldef::WARRIOR_ATTACK_EFFECT));
}

// The stored value is an interval that update compares with elapsed milliseconds, so a smaller
// number means faster shooting. The tag is prepared here too, because this is where a speed effect
// takes hold.
void QXTower::changeShootSpeed() {
  if (!battleWarriorInfo_) return;
  const std::int32_t old = shootSpeed();
  shootSpeedData_.setValue(
      battleWarriorInfo_->getTowerShootSpeed(userID_, speedEffect_, surfaceEffect(QXGlobaldef::WARRIOR_SPEED_EFFECT)));
  if (isSelect() && old != shootSpeed() && battle_->updateWarriorInfo) battle_->updateWarriorInfo(*this);
  showSpeedAddEffect();
}

void QXTower::changeShootRange() {
  if (!battleWarriorInfo_) return;
  const std::int32_t old = getShootRangeViewValue();
  shootRangeData_.setValue(battleWarriorInfo_->getTowerShootRange(userID_, rangeEffect_));
  // Another chance to find the strip, for a tower that had no parent when its range was first
  // computed.
  buildStripList();
  if (isSelect() && old != getShootRangeViewValue()) {
    if (battle_->showTowerShootRange) battle_->showTowerShootRange(*this);
    if (battle_->updateWarriorInfo) battle_->updateWarriorInfo(*this);
  }
}

// The bonus of a boss fight counts for targeting and for the beam's length, but showShootRange
// draws its circle from the plain value.
std::int32_t QXTower::shootRangeValue() const {
  return getShootRangeViewValue() + (battle_ && battle_->isBossFight ? BOSS_RANGE_BONUS : 0);
}

// Effects add up, so one is taken off by adding its negative; the stored number is recomputed at
// once. The speed and range versions work the same way.
void QXTower::addAttackEffect(std::int32_t n) {
  attackEffect_ += n;
  changeAttack();
}
void QXTower::addSpeedEffect(std::int32_t n) {
  speedEffect_ += n;
  changeShootSpeed();
}
void QXTower::addShootRangeEffect(std::int32_t n) {
  rangeEffect_ += n;
  changeShootRange();
}

// ---- attacker --------------------------------------------------------------

void QXTower::attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore) {
  attackSceneObjectList(objects, attack, armorIgnore, {});
}

void QXTower::attackSceneObjectList(const SceneObjectList& objects, double attack, std::int32_t armorIgnore,
                                    const std::function<void(QXSceneObject&)>& onHit) {
  // One roll serves the whole list: either all the objects are attacked with the crit value or
  // none is.
  const auto [rolled, crit] = rollCrit(attack);
  QXGlobalFunction::attackMonsterList(this, userID_, objects, rolled, armorIgnore, onHit, crit);
}

void QXTower::attackSceneObject(QXSceneObject& object, double attack, std::int32_t armorIgnore) {
  // Tested before the roll, so an inactive object uses up no random draw.
  if (!object.activity()) return;
  const auto [rolled, crit] = rollCrit(attack);
  QXGlobalFunction::attackMonster(this, userID_, object, rolled, armorIgnore, crit);
}

// The flag travels with the value so that the attack functions know of the crit. With a multiple
// of 1.5 an attack of 100 becomes 150 and true; a multiple of 1 or less returns the attack
// unchanged and false.
std::pair<double, bool> QXTower::rollCrit(double attack) {
  const double m = getTowerCritMultiple();
  return m > 1 ? std::pair{attack * m, true} : std::pair{attack, false};
}

// Draws once against a chance made of the soul effect and the tree value. A result of 1 means no
// crit, which is also the answer, without a draw, when there is no record.
double QXTower::getTowerCritMultiple() {
  if (!battleWarriorInfo_) return 1;
  const formula::Arg args[] = {
      {"warrior_critical_strike_trigger_effect",
       battleWarriorInfo_->getSoulEffectValue(QXGlobaldef::WARRIOR_CRIT_PROBABILITY_EFFECT)},
      {"tree_crit", fightTerms().getTruthTreeBattleAddValue(TREE_CRIT_RATE)},
  };
  const double chance = QXRecordFormula::run("warrior_critical_strike_trigger", args);
  if (!draw(chance)) return 1;
  return QXRecordFormula::run("warrior_critical_strike_multiple", {});
}

// ---- talents -----------------------------------------------------------------

void QXTower::activeWarriorAttackTalent(QXSceneObject* monster, std::int32_t attack, const SceneObjectList* objects) {
  for (const auto& talent : warriorTalentList_) talent->activeAttackTalent(monster, attack, objects);
}

void QXTower::activeAuxiliaryTalent(const SceneObjectList* objects) {
  if (!objects) return;
  for (const auto& talent : warriorTalentList_) talent->activeAuxiliaryTalent(objects);
}

// Wraps the single object in a list so that it takes the same path as a group.
void QXTower::activeSceneObjectAuxiliaryTalent(const std::shared_ptr<QXSceneObject>& object) {
  if (!object) return;
  const SceneObjectList one{object};
  activeAuxiliaryTalent(&one);
}

// ---- targeting -----------------------------------------------------------------

void QXTower::buildStripList() {
  // Each target search calls this again until it succeeds, so a tower that is not yet in a strip
  // of the current scene simply tries later. Until then findShootMonsters can return focus targets
  // only.
  if (stripListBuilt_) return;
  auto& scene = QXSession::currentScene();
  if (!scene) return;
  // Fixed once the tower stands in a strip of the scene: the search starts there.
  auto* strip = dynamic_cast<runtime::display::Group*>(parent());
  if (!strip) return;
  const int index = scene->sceneObjectContainer().childIndex(*strip);
  if (index < 0) return;
  searchFromStrip_ = static_cast<std::size_t>(index);
  stripListBuilt_ = true;
}

// The limit is inclusive, and extra widens it. Shots under way pass shootRangeOffset_: with a
// range of 100 and an offset of 10, a target that has walked to 105 can still be hit. The points
// are copied, since the getters return references to slots that later calls overwrite.
bool QXTower::canBeShoot(const QXMonster* monster, std::int32_t extra) {
  if (!monster || !monster->activity() || monster->dead()) return false;
  const Point a = const_cast<QXMonster*>(monster)->getGravityPoint(true);
  const Point b = getGravityPoint(true);
  return QXGlobalFunction::getTowPointDistance(a, b) <= shootRangeValue() + extra;
}

QXTower::MonsterList QXTower::getShootMonsters() {
  MonsterList found;
  findShootMonsters(found);
  return found;
}

// Adds to found without clearing it, so the caller passes an empty list. Focus targets come first,
// in road order and up to shootCount_; sorting reorders the battle's own list. The range index
// then adds one monster at most, so without focus targets the list holds no more than one,
// whatever shootCount_ says.
void QXTower::findShootMonsters(MonsterList& found) {
  const auto count = static_cast<std::size_t>(shootCount_);
  buildStripList();
  if (battle_ && battle_->focusMonsterList) {
    if (auto* focus = battle_->focusMonsterList(); focus && !focus->empty()) {
      QXGlobalFunction::sortByRoad(*focus);
      for (const auto& m : *focus) {
        if (found.size() >= count) break;
        if (canBeShoot(m.get())) found.push_back(m);
      }
    }
  }
  if (found.size() >= count) return;
  // The strip walk's pick, from the scene's flat list of its monsters.
  auto& scene = QXSession::currentScene();
  if (!stripListBuilt_ || !scene) return;
  if (auto best = scene->monsterRangeIndex().nearestToEnd(getGravityPoint(true), shootRangeValue(), searchFromStrip_))
    found.push_back(std::move(best));
}

void QXTower::playShootAnimation(Point point, bool skill) {
  const Point g = getGravityPoint(true);
  const double dx = point.x - g.x, dy = point.y - g.y;
  const bool skillClips = skill && haveSkillAttackAssets_;
  // A target exactly level with the tower or exactly above or below it changes neither clips nor
  // flip, so the last facing stays. Otherwise the sign of dy picks the up or down clips and a
  // negative dx mirrors them: (-30, -10) plays the TR clips flipped.
  if (dx != 0 && dy != 0) {
    const bool up = dy < 0;
    const std::string& shootName = up ? (skillClips ? ANIMATION_NAME_SKILL_ATTACK_TR : ANIMATION_NAME_ATTACK_TR)
                                      : (skillClips ? ANIMATION_NAME_SKILL_ATTACK_BR : ANIMATION_NAME_ATTACK_BR);
    const std::string& waitName = up ? ANIMATION_NAME_WAIT_TR : ANIMATION_NAME_WAIT_BR;
    // A shot the same way as the last keeps the clips looked up for the names.
    if (shootName != shootAnimationType_ || waitName != waitAnimationType_) {
      shootAnimationType_ = shootName;
      waitAnimationType_ = waitName;
      ++animationNamesRevision_;
    }
    flipType_ = dx < 0 ? AbstractAnimation::FLIP_TYPE_HORIZONTAL : AbstractAnimation::TYPE_NONE;
  }
  const auto& attackClip = movieOf(shootMovie_, shootAnimationType_);
  castingTick_ = attackClip ? attackClip->getFrameIndex(QXGlobaldef::SHOOT_POINT_FRAME_NAME) : 0;
  // The shot leaves at the clip's marked frame. If that frame came at or after the end of the
  // interval, the next decision would clear the prepared bullets before they were released, so the
  // wait is cut to the interval in ticks less castingTickOffset_.
  if (castingTick_ * TICK_MS >= shootSpeed()) castingTick_ = runtime::cutInt32(shootSpeed() / TICK_MS) - castingTickOffset_;
  resetFrame(shootAnimationType_);
}

void QXTower::shoot(int tick) {
  shootMonsters_.clear();
  findShootMonsters(shootMonsters_);
  if (shootMonsters_.empty()) {
    // Going back to 0 makes the elapsed time count from tick 0, so the tower looks for a target
    // again on the next update instead of waiting out an interval.
    lastShootTick_ = 0;
    isShoot_ = false;
    return;
  }
  // Set before the cannotAttack_ test, so a tower kept from attacking still waits a full interval
  // before its next decision.
  lastShootTick_ = tick;
  if (cannotAttack_) return;
  bulletList_.clear();
  skillList_.clear();
  for (const auto& target : shootMonsters_) {
    // hasSkill_ is tested first, so a tower without a skill makes no draw. A target gets either a
    // skill or a bullet; when the factory returns null the bullet below is made instead. Nothing
    // is released yet: doShoot does that when the casting time is over.
    if (hasSkill_ && draw(getSkillProbability()) && battle_->createWarriorSkill) {
      if (auto skill = battle_->createWarriorSkill(*this, target)) {
        skillList_.push_back(std::move(skill));
        continue;
      }
    }
    bulletList_.push_back(
        QXBullet::make(battle_, this, std::string(QXGlobaldef::SOURCE_BULLET), sourceID_, target, bulletSpeed_));
  }
  // One skill among the targets is enough for the skill clips, and the figure faces the last
  // target of the list.
  isSkillShoot_ = !skillList_.empty();
  playShootAnimation(shootMonsters_.back()->getGravityPoint(true), isSkillShoot_);
  isShoot_ = true;
}

// One target in range keeps the whole shot going; doShoot drops the others one by one. Skills are
// asked only when the shot holds no bullet, and a shot with neither has no target.
bool QXTower::holdsATargetInRange() {
  const auto inRange = [&](const std::shared_ptr<QXSceneObject>& target) {
    auto* monster = target && target->isMonster() ? static_cast<QXMonster*>(target.get()) : nullptr;
    return canBeShoot(monster, shootRangeOffset_);
  };
  if (!bulletList_.empty())
    return std::any_of(bulletList_.begin(), bulletList_.end(),
                       [&](const auto& bullet) { return inRange(bullet->getShootSceneObject()); });
  return std::any_of(skillList_.begin(), skillList_.end(), [&](const auto& skill) { return inRange(skill->target()); });
}

std::optional<Point> QXTower::getShootPoint() {
  // movieOf has to run before the cached point is read, because it clears the cache when the clip
  // changes. The point is kept once per flip, and a missing one is remembered too.
  const auto& clip = movieOf(shootMovie_, shootAnimationType_);
  const auto flip = static_cast<std::size_t>(flipType_ == AbstractAnimation::FLIP_TYPE_HORIZONTAL);
  auto& point = shootMovie_.shootPoint[flip];
  if (!shootMovie_.shootPointLooked[flip]) {
    shootMovie_.shootPointLooked[flip] = true;
    point = clip && clip->hasPoint("mc_shootPoint") ? std::optional(clip->getPoint("mc_shootPoint", flipType_))
                                                     : std::nullopt;
  }
  if (!point) {
    LOGGER_ERROR("[QXTower.getShootPoint]shoot point is null, source name = ", sourceID_);
    return std::nullopt;
  }
  // In the scene's coordinates, as every key point of the battle objects.
  return Point{point->x + x(), point->y + y()};
}

// Releases the prepared bullets, then the skills, leaving out those whose target has gone out of
// range since shoot picked it. lastTarget and lastDropped follow the last one handled, skills
// after bullets, and decide whether the princess skills are asked. lastTarget shares ownership, so
// the target outlives the cleared lists.
void QXTower::doShoot() {
  bool lastDropped = false;
  std::shared_ptr<QXSceneObject> lastTarget;
  const auto inRange = [&](const std::shared_ptr<QXSceneObject>& target) {
    auto* monster = target && target->isMonster() ? static_cast<QXMonster*>(target.get()) : nullptr;
    return canBeShoot(monster, shootRangeOffset_);
  };
  if (!bulletList_.empty()) {
    // Without the attack clip's shoot point the bullet leaves from the
    // gravity point rather than from nowhere.
    const Point from = getShootPoint().value_or(getGravityPoint(true));
    const std::int32_t attack = getAttack();
    for (const auto& bullet : bulletList_) {
      const auto& target = bullet->getShootSceneObject();
      lastTarget = target;
      if (!inRange(target)) {
        LOGGER_WARN("[QXTower.doShoot]lose shoot");
        lastDropped = true;
        continue;
      }
      lastDropped = false;
      bullet->shoot(userID_, attack, from);
      // The tower's attack talents act on the same target with the same attack value, and only for
      // a bullet that has really left.
      activeWarriorAttackTalent(target.get(), attack, nullptr);
    }
    bulletList_.clear();
  }
  if (!skillList_.empty()) {
    for (const auto& skill : skillList_) {
      lastTarget = skill->target();
      if (!inRange(lastTarget)) {
        LOGGER_WARN("[QXTower.doShoot]lose skill shoot");
        lastDropped = true;
        continue;
      }
      lastDropped = false;
      skill->active();
    }
    skillList_.clear();
  }
  // If the last target was lost, or there was none, the princess skills are not asked, even when
  // an earlier bullet of this shot was released. Towers added by a skill do not set them off
  // either.
  if (lastDropped || !lastTarget) return;
  if (battleWarriorInfo_ && battleWarriorInfo_->addBySkill()) return;
  if (battle_->activeAllPrincessPassiveSkill && battle_->activeAllPrincessPassiveSkill(userID_, *lastTarget, *this)) {
    // The clip is built at its first use and kept. Its last-frame script hides it, so it is made
    // visible again before each replay.
    if (!callPrincessSkillAnimation_) {
      if (auto clip = BattleClips::one("callPrincessAnimation")) {
        callPrincessSkillAnimation_ = std::make_shared<BaseAnimation>(clip);
        callPrincessSkillAnimation_->setMouseEnabled(false);
        const Point h = getHeadPoint(false);
        callPrincessSkillAnimation_->setPosition(h.x - std::floor(clip->width() / 2), h.y - std::floor(clip->height() / 2));
        callPrincessSkillAnimation_->addLastFrameScript([](BaseAnimation& a) { a.setVisible(false); });
        addChild(callPrincessSkillAnimation_);
      }
    }
    if (callPrincessSkillAnimation_) {
      callPrincessSkillAnimation_->setVisible(true);
      callPrincessSkillAnimation_->play(true);
    }
  }
}

// ---- per tick ------------------------------------------------------------------

const std::shared_ptr<BitmapClip>& QXTower::movieOf(MovieSlot& slot, const std::string& name) {
  // Asked on every key-point read: look up only when a name or the
  // dictionary changed (a dictionary only ever changes by being cleared).
  const auto& clips = clipMap();
  const std::size_t size = clips ? clips->size() : 0;
  // A new dictionary, a different size or a new revision of the names makes the slot stale.
  // playShootAnimation raises the revision when it assigns a name, so both the shoot and the wait
  // slot look up their clips again after a turn. The shoot points go too, since they belong to the
  // old clip.
  if (!slot.looked || clips != slot.map || size != slot.mapSize || animationNamesRevision_ != slot.namesRevision) {
    slot.map = clips;
    slot.mapSize = size;
    slot.namesRevision = animationNamesRevision_;
    slot.looked = true;
    slot.movie = getMovie(name);
    slot.shootPointLooked = {};
  }
  return slot.movie;
}

const std::shared_ptr<BitmapClip>& QXTower::getCurrentMovie() {
  const auto& movie = isShoot_ ? movieOf(shootMovie_, shootAnimationType_) : movieOf(waitMovie_, waitAnimationType_);
  // A tower made of one default clip (map and targeting figures) answers from it.
  return movie ? movie : defaultMovie();
}

void QXTower::playName(PlayedName which) {
  // The name played last and still current (no name played since, neither of
  // the two assigned) is not compared again.
  if (played_.which == which && played_.nameSerial == nameSerial() &&
      played_.namesRevision == animationNamesRevision_ && replayCurrent(flipType_))
    return;
  playFrame(which == PlayedName::shoot ? shootAnimationType_ : waitAnimationType_, flipType_);
  played_ = {which, nameSerial(), animationNamesRevision_};
}

void QXTower::update(int tick) {
  if (isDisposed() || !createTowerComplete_) return;
  // The first update marks the start of the tower's life, with 0 standing for not yet set, so time
  // spent in the creation effect does not count against lastTime_.
  if (towerCreatedTick_ == 0) towerCreatedTick_ = tick;
  // Only towers added by a skill expire, and a lastTime_ of 0 or less sets no limit. The return
  // keeps the rest of the step from running on a tower that has just been handed over for removal.
  if (lastTime_ > 0 && battleWarriorInfo_ && battleWarriorInfo_->addBySkill() &&
      static_cast<double>(tick - towerCreatedTick_) * TICK_MS >= lastTime_) {
    if (battle_->removeTower) battle_->removeTower(*this);
    QXProxyTimerManager::defaultInstance().removeTask(*this);
    return;
  }
  // A decision once the interval has passed since the last.
  if (static_cast<double>(tick - lastShootTick_) * TICK_MS >= shootSpeed()) shoot(tick);
  // playShoot_ and isShoot_ differ: isShoot_ means a shot is waiting to be released, playShoot_
  // that the attack clip is showing. After the release isShoot_ is false, but the clip plays on to
  // its last frame before the waiting clip returns.
  if (playShoot_) {
    waitTickCount_ = 0;
    vanishWings();
    playName(PlayedName::shoot);
    if (!isShoot_ && isCurrentLastFrame()) playShoot_ = false;
  } else {
    ++waitTickCount_;
    // Wings come out only after an unbroken wait, since each attack tick sets the count back to 0.
    // showWings ignores the repeated calls that follow.
    if (waitTickCount_ >= MAX_WAIT_TICK_COUNT) showWings();
    playName(PlayedName::wait);
  }
  if (isShoot_) {
    if (holdsATargetInRange()) {
      playShoot_ = true;
      ++currentShootTick_;
      // The tick of the decision counts as the first. With a castingTick_ of 3 the counter reaches
      // 4 on the fourth tick in a row with a target in range, and the shot leaves then.
      if (currentShootTick_ >= castingTick_ + 1) {
        currentShootTick_ = 0;
        doShoot();
        isShoot_ = false;
      }
    } else {
      // All targets got away during the casting time: the shot is thrown away, and the 0 in
      // lastShootTick_ lets the next update pick new ones.
      isShoot_ = false;
      currentShootTick_ = 0;
      lastShootTick_ = 0;
      bulletList_.clear();
      skillList_.clear();
    }
  }
  // Puts the tower back on its cell's point every fifth tick, so a setPosition from elsewhere does
  // not last.
  if (tick % 5 == 0) locateToGrid();
  if (starMark_) refreshStarMark();
  if (battle_->isTrialsFight) refreshMoveProgress();
  // Comes last, so the frame is advanced on the clip chosen above in this same tick.
  AbstractAnimation::update(tick);
}

// ---- beam -------------------------------------------------------------------------

std::shared_ptr<QXShootLine> QXTower::createShootLine() {
  // The flag is set before the lookup, so a figure without a line clip is asked once and later
  // calls return the same null. The length is fixed at the first call; a range gained afterwards
  // does not add tiles.
  if (shootLineBuilt_) return shootLine_;
  shootLineBuilt_ = true;
  auto line = getMovie(ANIMATION_NAME_LINE__BULLET);
  if (!line) return nullptr;
  shootLine_ = std::make_shared<QXShootLine>(line, shootRangeValue());
  if (auto end = getMovie(ANIMATION_NAME_LINE__BULLET_END))
    shootLine_->setShootLineEndAnimation(std::make_shared<BaseAnimation>(end));
  if (auto start = getMovie(ANIMATION_NAME_LINE__BULLET_START))
    shootLine_->setShootLineStartAnimation(std::make_shared<BaseAnimation>(start));
  return shootLine_;
}

// The first target picked, and null once it is no longer active, even if others in the list still
// are.
std::shared_ptr<QXMonster> QXTower::getCurrentAimMonster() const {
  if (shootMonsters_.empty() || !shootMonsters_.front()->activity()) return nullptr;
  return shootMonsters_.front();
}

// ---- decorations -----------------------------------------------------------------

void QXTower::select(bool on) {
  if (!createTowerComplete_) return;
  if (battle_) {
    const auto& show = on ? battle_->showTowerShootRange : battle_->hideTowerShootRange;
    if (show) show(*this);
    if (isLocalOwner()) {
      const auto& controls = on ? battle_->showTowerCompoments : battle_->hideTowerCompoments;
      if (controls) controls(*this);
    }
  }
  auto& scene = QXSession::currentScene();
  if (scene && on && isLocalOwner())
    scene->currentSelectObject = std::static_pointer_cast<QXSceneObject>(shared_from_this());
  QXSceneObject::select(on);
  // Only the owner may sell: another player's tower never shows the button.
  if (scene) scene->deleteBtnVisible = on && isLocalOwner();
}

void QXTower::playStarLevelUpComplete() {
  if (!starLevelUpCompleteAnmation_) {
    if (auto clip = BattleClips::one("TowerLevelUp")) {
      starLevelUpCompleteAnmation_ = std::make_shared<BaseAnimation>(clip);
      starLevelUpCompleteAnmation_->setMouseEnabled(false);
      // The end of the clip releases the lock that keeps canUseStarLevelUp false, so the next
      // level-up waits for this animation. The script uses this, and dispose takes the clip down
      // with the tower.
      starLevelUpCompleteAnmation_->addLastFrameScript([this](BaseAnimation& a) {
        a.stop();
        a.setVisible(false);
        towerLevelUpLock_ = false;
      });
      addChild(starLevelUpCompleteAnmation_);
    }
  }
  if (!starLevelUpCompleteAnmation_) {
    // Without the clip nothing would ever end it: the lock clears now.
    towerLevelUpLock_ = false;
    return;
  }
  const Point h = getHeadPoint(false);
  starLevelUpCompleteAnmation_->setPosition(h.x - std::floor(starLevelUpCompleteAnmation_->clipWidth() / 2),
                                            h.y - std::floor(starLevelUpCompleteAnmation_->clipHeight() / 2));
  starLevelUpCompleteAnmation_->setVisible(true);
  starLevelUpCompleteAnmation_->play(true);
}

// Built once, with the clip's own gravity point on the tower's head point, and replayed afterwards
// without being placed again.
void QXTower::playActiveWarriorTalentAnimation() {
  if (!activeWarriorTalentAnimation_) {
    auto clip = BattleClips::one("warriorTalent_activeAnimation");
    if (!clip) return;
    activeWarriorTalentAnimation_ = std::make_shared<BaseAnimation>(clip);
    activeWarriorTalentAnimation_->setMouseEnabled(false);
    const Point h = getHeadPoint(false);
    const Point g = clip->getPoint("mc_gravityPoint");
    activeWarriorTalentAnimation_->setPosition(h.x - g.x, h.y - g.y);
    activeWarriorTalentAnimation_->addLastFrameScript([](BaseAnimation& a) { a.setVisible(false); });
    activeWarriorTalentAnimation_->setVisible(false);
    addChild(activeWarriorTalentAnimation_);
  }
  activeWarriorTalentAnimation_->setVisible(true);
  activeWarriorTalentAnimation_->play(true);
}

// Builds all four wing clips at the first call. The template picks the colour: type 1 gives names
// such as common.BlueWingTR, and any other type, or no template, gives Violet. A missing clip gets
// no entry in its map, so users have to find the key first.
void QXTower::ensureWings() {
  if (wingsLooked_) return;
  wingsLooked_ = true;
  const auto row = battleWarriorInfo_ ? battleWarriorInfo_->getTemplate() : nullptr;
  const std::string colour = row && row->star_effect_tpye == 1 ? "Blue" : "Violet";
  const auto make = [&](std::map<std::string, std::shared_ptr<BaseAnimation>>& into, const std::string& key,
                        const std::string& cls, bool above) {
    auto clip = BattleClips::one("common." + colour + cls);
    if (!clip) return;
    auto a = std::make_shared<BaseAnimation>(clip);
    a->setVisible(false);
    a->setMouseEnabled(false);
    addObjectChild(a, above);
    into[key] = std::move(a);
  };
  make(wingAnimationMap_, "WingTR", "WingTR", true);
  make(wingAnimationMap_, "WingTL", "WingTL", false);
  make(wingDisappearAnimationMap_, "WingDisappearTR", "DisappearWingTR", true);
  make(wingDisappearAnimationMap_, "WingDisappearTL", "DisappearWingTL", false);
}

void QXTower::showWings() {
  // Wings belong to privileged players, and playedWingAnimation_ stays true until vanishWings, so
  // one wait shows them once.
  if (!fightData_ || !fightData_->isPrivilege || playedWingAnimation_) return;
  ensureWings();
  for (auto& [key, clip] : wingDisappearAnimationMap_) {
    clip->dispose();
    clip->setVisible(false);
  }
  // The pair follows the waiting pose: TR when the tower faces up, TL when it faces down.
  // flipType_ mirrors both the clip and its gravity point, so the wings stay on the centre when
  // the figure is flipped.
  const bool tr = waitAnimationType_ == ANIMATION_NAME_WAIT_TR;
  if (auto it = wingAnimationMap_.find(tr ? "WingTR" : "WingTL"); it != wingAnimationMap_.end()) {
    const Point c = getCenterPoint(false);
    const Point g = it->second->clip()->getPoint("mc_gravityPoint", flipType_);
    it->second->setPosition(c.x - g.x, c.y - g.y);
    it->second->setVisible(true);
    it->second->play(false, flipType_);
  }
  playedWingAnimation_ = true;
}

void QXTower::vanishWings() {
  // Called on each tick of an attack, but acts only if the wings are out. It plays the matching
  // disappearing clip, which hides itself on its last frame.
  if (!playedWingAnimation_) return;
  for (auto& [key, clip] : wingAnimationMap_) {
    clip->dispose();
    clip->setVisible(false);
  }
  const bool tr = waitAnimationType_ == ANIMATION_NAME_WAIT_TR;
  if (auto it = wingDisappearAnimationMap_.find(tr ? "WingDisappearTR" : "WingDisappearTL");
      it != wingDisappearAnimationMap_.end()) {
    const Point c = getCenterPoint(false);
    const Point g = it->second->clip()->getPoint("mc_gravityPoint", flipType_);
    it->second->setPosition(c.x - g.x, c.y - g.y);
    it->second->setVisible(true);
    it->second->addLastFrameScript([](BaseAnimation& a) { a.setVisible(false); });
    it->second->play(true, flipType_);
  }
  playedWingAnimation_ = false;
}

void QXTower::showShootRange(bool enabled) {
  if (!mcShootRange_) {
    mcShootRange_ = BattleClips::vector("TowerShootRange");
    if (!mcShootRange_) return;
    mcShootRange_->setMouseEnabled(false);
    addChildAt(mcShootRange_, 0);
    QXGlobalFunction::stopClips(mcShootRange_.get());
  }
  // The range is a radius: a value of 120 gives a circle 240 wide, placed 120 left of and above
  // the gravity point. Child index 0 keeps it beneath the figure.
  const double size = 2.0 * getShootRangeViewValue();
  mcShootRange_->setVisible(true);
  mcShootRange_->setWidth(size);
  mcShootRange_->setHeight(size);
  const Point g = getGravityPoint(false);
  mcShootRange_->setPosition(g.x - std::floor(size / 2), g.y - std::floor(size / 2));
  mcShootRange_->gotoAndStop(enabled ? "frame_enable" : "frame_unenable");
}

void QXTower::showTowerStandArea(bool ok) {
  if (!towerCreateMark_) towerCreateMark_ = BattleClips::one("ObjectStandArea");
  if (!towerCreateMark_) return;
  const Point g = getGravityPoint(false);
  // The view is made and placed once; later calls only swap the picture, frame 0 when the tower
  // may stand here and frame 1 when it may not.
  if (!towerStandArea_) {
    towerStandArea_ = std::make_shared<runtime::display::BitmapView>();
    towerStandArea_->setMouseEnabled(false);
    addChildAt(towerStandArea_, 0);
    towerStandArea_->setPosition(g.x - towerCreateMark_->width() / 2, g.y - towerCreateMark_->height() / 2);
  }
  towerStandArea_->setSource(towerCreateMark_->getBitmapData(ok ? 0 : 1));
  towerStandArea_->setVisible(true);
}

// Adds a hidden tag and a timer that shows or hides it by asking shows each time it fires. The
// timer holds a bare pointer to the clip, and shows may use the tower, so the timer must be
// destroyed before either goes; dispose does that. Without the clip no timer is made.
void QXTower::makeTag(std::shared_ptr<runtime::display::Clip>& tag, std::unique_ptr<QXProxyTimer>& timer,
                      std::string_view className, std::function<bool()> shows) {
  tag = BattleClips::vector(className);
  if (!tag) return;
  tag->setMouseEnabled(false);
  tag->setPosition(0, 60);
  tag->setVisible(false);
  addChild(tag);
  timer = std::make_unique<QXProxyTimer>(QXProxyTimerManager::toolInstance(), 1, 0);
  timer->setOnTimer([clip = tag.get(), shows = std::move(shows)](QXProxyTimer&) { clip->setVisible(shows()); });
  timer->start();
}

void QXTower::showSpeedAddEffect() {
  // changeShootSpeed comes here on each recomputation; the flag keeps it to one tag and one timer,
  // even when the clip is missing.
  if (speedTagMade_ || isDisposed()) return;
  speedTagMade_ = true;
  // The tower's own interval already holds the effect: one formula call a tick, for the plain one.
  makeTag(speedEffectText_, timer_, "mc_speed_tag", [this] {
    if (!battleWarriorInfo_) return false;
    const double surface = surfaceEffect(QXGlobaldef::WARRIOR_SPEED_EFFECT);
    // Both sides include the cell's surface effect, so only speedEffect_ can make the tag appear:
    // an interval of 800 against a plain 1000 shows it.
    return shootSpeed() < battleWarriorInfo_->getTowerShootSpeed(userID_, 0, surface);
  });
}

void QXTower::showAttackAddEffect() {
  if (attackTagMade_ || isDisposed()) return;
  attackTagMade_ = true;
  makeTag(attackEffectText_, attackTimer_, "mc_attack_tag", [this] {
    if (!battleWarriorInfo_) return false;
    const double surface = surfaceEffect(QXGlobaldef::WARRIOR_ATTACK_EFFECT);
    // As with speed, the plain value includes the surface effect, but here a larger number is the
    // better one.
    return getAttack() > battleWarriorInfo_->getTowerStarLevelAttack(userID_, getCurrentStarLevel(), 0, surface);
  });
}

void QXTower::refreshMoveProgress() {
  if (!mcTowerMoveProgress_) {
    mcTowerMoveProgress_ = BattleClips::vector("common.TowerMoveProgress");
    if (!mcTowerMoveProgress_) return;
    mcTowerMoveProgress_->setMouseEnabled(false);
    addChild(mcTowerMoveProgress_);
    const Point g = getGravityPoint(false);
    mcTowerMoveProgress_->setPosition(g.x - std::floor(mcTowerMoveProgress_->width() / 2), g.y + 10);
  }
  // The time since the last move, in milliseconds. Once it exceeds the cooling time the bar is
  // hidden.
  const double elapsed = (battle_->nowMs ? battle_->nowMs() : 0) - lastMoveTime_;
  if (elapsed > QXGlobaldef::TOWER_MOVE_COOL_TIME) {
    mcTowerMoveProgress_->setVisible(false);
    return;
  }
  mcTowerMoveProgress_->setVisible(true);
  if (auto* mask = mcTowerMoveProgress_->childByName("mc_mask")) {
    const double width = mcTowerMoveProgress_->width();
    // The mask shrinks as the time runs: with a width of 60, half of the cooling time leaves 30.
    // max keeps the width from going below 0.
    mask->setWidth(std::max(0, runtime::cutInt32(width - elapsed / QXGlobaldef::TOWER_MOVE_COOL_TIME * width)));
  }
}

// The bubble is built at the first call and reused. A failure on the way is final, because the
// flag is set first, and later calls then do nothing.
void QXTower::showNPCDescription() {
  if (!battleWarriorInfo_ || !battleWarriorInfo_->isNPC()) return;
  if (!descriptionLooked_) {
    descriptionLooked_ = true;
    const auto row = battleWarriorInfo_->getTemplate();
    if (!row || !row->personal_statement || row->personal_statement->empty()) return;
    auto icon = BattleClips::vector("common.FightArrowIcon");
    auto& scene = QXSession::currentScene();
    if (!icon || !scene) return;
    auto* bubble = dynamic_cast<runtime::display::Clip*>(icon->childByName("mc_description"));
    if (!bubble) return;
    bubble->gotoAndStop("down");
    if (auto* arrow = dynamic_cast<runtime::display::Clip*>(icon->childByName("mc_clickArrow"))) arrow->stop();
    // Keeps the bubble alive after the local icon it was taken from is gone. It goes into the
    // scene rather than the tower, which is why it is placed from the global head point.
    mcDescription_ = bubble->shared_from_this();
    scene->addChildAboveObject(mcDescription_);
    Point anchor{0, 0};
    if (auto* g = bubble->childByName("mc_gravityPoint")) anchor = {g->x(), g->y()};
    const Point head = getHeadPoint(true);
    mcDescription_->setPosition(head.x - anchor.x, head.y - anchor.y);
    if (auto* text = dynamic_cast<runtime::display::TextBox*>(bubble->childByName("txt_content")))
      text->setText(*row->personal_statement);
    descriptionTimer_ = std::make_unique<runtime::Timer>(QXCoreServices::loop(), 5000, 1);
    // The weak pointer lets the timer fire after the bubble is gone without touching it. The timer
    // runs once, so a bubble shown again later stays until hideNPCDescription.
    descriptionHide_ = descriptionTimer_->onTimer([weak = std::weak_ptr<runtime::display::Node>(mcDescription_)] {
      if (auto node = weak.lock()) node->setVisible(false);
    });
    descriptionTimer_->start();
  }
  if (mcDescription_) mcDescription_->setVisible(true);
}

void QXTower::hideNPCDescription() {
  if (mcDescription_) mcDescription_->setVisible(false);
}

// ---- end ----------------------------------------------------------------------------

void QXTower::dispose() {
  // A second call does nothing. The clips are disposed before they are removed and released, and
  // the two tag timers are destroyed here because their callbacks use the tower and its tags.
  if (isDisposed()) return;
  if (starLevelUpCompleteAnmation_) {
    starLevelUpCompleteAnmation_->dispose();
    removeChild(*starLevelUpCompleteAnmation_);
    starLevelUpCompleteAnmation_.reset();
  }
  if (shankeOperatior_) {
    shankeOperatior_->dispose();
    shankeOperatior_.reset();
  }
  if (creatingClip_) {
    creatingClip_->setVisible(false);
    creatingClip_->dispose();
    removeChild(*creatingClip_);
    creatingClip_.reset();
  }
  copyTower_.reset();
  for (auto* wings : {&wingAnimationMap_, &wingDisappearAnimationMap_})
    for (auto& [key, clip] : *wings) {
      clip->dispose();
      clip->setVisible(false);
    }
  for (auto* clip : {&callPrincessSkillAnimation_, &activeWarriorTalentAnimation_}) {
    if (!*clip) continue;
    (*clip)->stop();
    (*clip)->dispose();
    removeChild(**clip);
    clip->reset();
  }
  wingAnimationMap_.clear();
  wingDisappearAnimationMap_.clear();
  // From here on the methods that test the record first, such as changeAttack and
  // showNPCDescription, return without doing anything.
  battleWarriorInfo_.reset();
  for (auto* timer : {&timer_, &attackTimer_})
    if (*timer) {
      (*timer)->destroy();
      timer->reset();
    }
  for (auto& talent : warriorTalentList_) talent->dispose();
  // Its targets too: a target may carry this tower's poison, which holds the
  // tower as its attacker, and the two would keep each other alive for good.
  shootMonsters_.clear();
  bulletList_.clear();
  skillList_.clear();
  if (shootLine_) shootLine_->dispose();
  // Off the battle clock in any case, so a disposed tower never ticks.
  if (createTowerComplete_) QXProxyTimerManager::defaultInstance().removeTask(*this);
  QXSceneObject::dispose();
}
