// The monsters of the scene: making them (id, treasure-box kind), putting
// them on and taking them off, the kill and its energy, lives lost at the end
// of a road, and the focus operation.
#include <algorithm>
#include <random>

#include "battle/module/BattleSession.h"
#include "battle/objects/BattleClips.h"
#include "battle/objects/QXAttacker.h"
#include "battle/objects/QXBattleEndPointMovie.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/MonsterMoveWorld.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "battle/scene/UserOperation.h"
#include "battle/scene/WarriorAttackEffect.h"
#include "battle/skills/QXWarriorSkill.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "network/QXUpwardProtocol.h"
#include "runtime/Log.h"
#include "runtime/display/Event.h"
#include "runtime/numbers.h"
#include "templates/QXMonsterTrialsWaveAddTemplate.h"
#include "templates/RegistryLookup.h"
#include "enum/BattleGuideType.h"

using Op = UserOperation;

namespace {
// The runtime's own generator: not the fight's, and never part of a replay.
std::function<double()> deviceRandom() {
  // The engine is shared, so copies of the returned function continue one sequence instead of each
  // repeating the same numbers.
  auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
  return [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
}

// What a new monster's mover reads of the scene: its map and width, and the
// centre pull through a weak link (nothing without a map).
QXSceneObjectMoveDriver::World monsterWorld(QXScene& scene, const std::shared_ptr<MapData>& map) {
  if (!map) return {};
  // shared_from_this needs a scene already owned by a shared pointer, so this cannot run from the
  // scene's constructor.
  std::weak_ptr<QXScene> self = std::static_pointer_cast<QXScene>(scene.shared_from_this());
  return MonsterMoveWorld::make(map, scene.mapWidth(), [self] {
    const auto alive = self.lock();
    return alive && alive->isMonsterMoveToCenter();
  });
}
}  // namespace

// Only makes the monster and settles its id and box kind; it stands on the field and gets ticks
// after addMonster.
std::shared_ptr<QXMonster> QXScene::createMonster(std::int32_t maxHP, std::shared_ptr<const MonsterRoad> road,
                                                  std::shared_ptr<QXMonsterTemplate> row, std::int32_t dropFood,
                                                  double lifeTime,
                                                  std::shared_ptr<const QXMonster::ResistanceMap> resistances) {
  const std::int32_t id = ++monsterIDIndex_;
  const std::size_t made = boxKinds_.size();
  // Kept kinds are used by order of creation: with 3 kept, the first three monsters take them and
  // the fourth (made = 3) draws its own. The order in which monsters are created therefore decides
  // which gets which box.
  const int kind = made < keptBoxKinds_.size() ? keptBoxKinds_[made] : getMonsterBoxType();
  boxKinds_.push_back(kind);
  // Kept kinds count as well as drawn ones, so the limits in getMonsterBoxType cover both.
  if (kind == QXMonster::GOLD) ++goldBoxCounter_;
  else if (kind == QXMonster::SILVER) ++silverBoxCounter_;
  else if (kind == QXMonster::COPPER) ++copperBoxCounter_;
  auto monster = QXMonster::make(monsterBattle(), maxHP, std::move(road), std::move(row), dropFood, lifeTime, kind,
                                 monsterWorld(*this, mapData_));
  monster->setMonsterID(id);
  monster->setMonsterResistanceTemplateMap(std::move(resistances));
  monster->endCreate(&QXProxyTimerManager::defaultInstance());
  const bool boss = isBossFight();
  monster->setMouseEnabled(boss);  // the boss stage's well waters monsters by pointer
  monster->setCanSlent(!boss);
  monster->setCanBeGoBack(!boss);
  // A scene-wide switch, although set per monster: isMonsterMoveToCenter reads it together with
  // the battle's own flag.
  canMonsterMoveToCenter = !boss;
  return monster;
}

// Nothing is added once the scene is disposed or the battle has ended. What is entered here (scene
// object, timer task, list) is what removeMonster takes back.
void QXScene::addMonster(const std::shared_ptr<QXMonster>& monster) {
  if (!monster || disposed_ || QXSession::battleEnd()) return;
  addSceneObject(monster);
  QXProxyTimerManager::defaultInstance().addTask(*monster);
  monsterList_.push_back(monster);
}

void QXScene::removeMonster(QXMonster& monster) {
  removeSceneObject(monster);
  QXProxyTimerManager::defaultInstance().removeTask(monster);
  // The list shares ownership, so this may drop one of the last references to the monster; the
  // erase after it compares addresses and does not read the object.
  std::erase_if(monsterList_, [&](const auto& m) { return m.get() == &monster; });
  std::erase_if(focusMonsterList_, [&](const auto& m) { return m.get() == &monster; });
}

// Returns the energy paid for the kill, 0 for a repeated report. It does not take the monster off
// the field; removeMonster does that.
std::int32_t QXScene::onMonsterDead(const std::string& /*userID*/, QXMonster& monster, QXTower* tower) {
  // A kill pays once, whatever reports it again.
  if (monster.getMonsterID() != 0 && !paidKills_.insert(monster.getMonsterID()).second) {
    runtime::trace(runtime::LogLevel::Warn,
                   "[QXScene.onMonsterDead] monster " + std::to_string(monster.getMonsterID()) + " reported twice");
    return 0;
  }
  const std::int32_t energy = killEnergy(monster, tower);
  if (monster.boxType() == QXMonster::GOLD) ++goldMonsterDead;
  else if (monster.boxType() == QXMonster::SILVER) ++silverMonsterDead;
  else if (monster.boxType() == QXMonster::COPPER) ++copperMonsterDead;
  // Refreshed after the counters above have moved, so the numbers passed on include this kill.
  hud().boxes().refresh(monster.boxType(), TreasureBoxCounters::Counts::of(*this));
  if (monster.boxType() != QXMonster::NONE) {
    runtime::trace(runtime::LogLevel::Info, "[battle]treasure box " + std::to_string(monster.boxType()) +
                                                " killed: gold " + std::to_string(goldMonsterDead) + " silver " +
                                                std::to_string(silverMonsterDead) + " copper " +
                                                std::to_string(copperMonsterDead));
  }
  // Paid before the tutorial check below, which asks whether the last tower can now take its next
  // star.
  addFightPower(energy);
  // The tutorial's energy step: the kill pays for the next star of the last tower placed.
  if (const QXTower* last = sceneTowerList_.empty() ? nullptr : sceneTowerList_.back().get();
      hooks.battleGuide && last && canTowerStarLevelUp(last, last->getCurrentStarLevel() + 1))
    reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_SHOW_BATTLE_POWER, true);
  std::erase_if(focusMonsterList_, [&](const auto& m) { return m.get() == &monster; });
  // The batch index is one ahead of the wave being fought: at index 3 the current wave's record is
  // number 2. Without a record the energy is still returned, but the next-wave permission is left
  // as it was.
  const auto info = sceneData_.batchMonsterInfos.find(sceneData_.getBatchIndex() - 1);
  if (info == sceneData_.batchMonsterInfos.end() || !info->second) return energy;
  auto& list = info->second->batchMonsters;
  const auto at = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m.get() == &monster; });
  // Only a monster on the current wave's list raises its death count, so a straggler of an earlier
  // wave does not bring the next wave nearer. Erasing it also keeps it from counting twice.
  if (at != list.end()) {
    list.erase(at);
    ++info->second->monsterDeadCount;
  }
  decideNextBatchPermission();
  return energy;
}

// Granted while a wave is left and half the current wave has been killed.
void QXScene::decideNextBatchPermission() {
  // Doubling the deaths avoids rounding half a wave down: of 7 monsters, 3 dead give 6 and are not
  // enough, 4 give 8 and are. A wave with a total of 0 is granted at once. An index equal to
  // batchSum still has a wave to come.
  const BattleData& d = sceneData_;
  bool granted = false;
  if (d.getBatchIndex() <= d.batchSum) {
    const auto info = d.batchMonsterInfos.find(d.getBatchIndex() - 1);
    granted = info != d.batchMonsterInfos.end() && info->second &&
              info->second->monsterDeadCount * 2 >= info->second->monsterTotalCount;
  }
  // Set in both directions, so a permission granted for one wave is withdrawn when the next one
  // starts its own count and this runs again.
  enabledNextBatchButton(granted);
  isCanDoNextBatch = granted;
}

// The fight may end here, inside the monster's own update.
void QXScene::onMonsterLose(const QXMonsterTemplate& row) { loseLife(row.life_damage.getValue()); }

void QXScene::updateLastLife() {
  const std::int32_t max = getMaxLife();
  // Damage can exceed the life left; the text and the movie then work with 0, not a negative
  // number.
  const std::int32_t left = std::max(0, getCurrentLife());
  lastLifeText = std::to_string(left) + "/" + std::to_string(max);
  WarriorAttackEffect::setTollgateLift(left, max);
  if (!endMovie_) return;
  // Thirds are compared by multiplying, without integer division. With 20 lives, 14 left is idle
  // (42 > 40), 13 down to 7 is breath (21 > 20), and 6 or fewer is knee (18).
  if (3 * left > 2 * max) endMovie_->playIdle();
  else if (3 * left > max) endMovie_->playBreath();
  else endMovie_->playKnee();
}

// Any kind other than gold and silver sets the copper limit.
void QXScene::setBoxMonsterLimit(int kind, std::int32_t limit) {
  if (kind == QXMonster::GOLD) goldBoxLimit_ = limit;
  else if (kind == QXMonster::SILVER) silverBoxLimit_ = limit;
  else copperBoxLimit_ = limit;
}

// Picks a box kind for a new monster, for random fights only. Copper is tried first, then silver,
// then gold, each with its own draw, so a later kind gets its chance only when the earlier ones
// failed.
int QXScene::getMonsterBoxType() {
  if (!BattleSession::isRandomFight()) return QXMonster::NONE;
  // Held as a double so that limit / count below is a fraction, not an integer division; the check
  // after it keeps 0 from being a divisor.
  const double count = BattleSession::currentTollgateMonsterCount();
  if (count <= 0) return QXMonster::NONE;
  if (!boxRandom_) boxRandom_ = deviceRandom();
  const struct {
    int kind;
    std::int32_t counter, limit;
  } tries[] = {{QXMonster::COPPER, copperBoxCounter_, copperBoxLimit_},
               {QXMonster::SILVER, silverBoxCounter_, silverBoxLimit_},
               {QXMonster::GOLD, goldBoxCounter_, goldBoxLimit_}};
  for (const auto& t : tries) {
    // With a limit of 5 and 50 monsters copper comes in about 10 of 100 draws; a silver limit of 2
    // then gives 4% of the remaining 90, about 3.6. A kind that has reached its limit uses up no
    // random number.
    if (t.counter < t.limit && boxRandom_() <= t.limit / count) return t.kind;
  }
  return QXMonster::NONE;
}

void QXScene::playMonsterMoveToEndAnimation() {
  // The clip stays in the member after it has played, so a later call neither plays nor reports
  // again.
  if (mcMonsterMoveToEndAnimation_) return;
  mcMonsterMoveToEndAnimation_ = BattleClips::vector("MonsterMoveToEndAnimation");
  runtime::display::Clip* clip = mcMonsterMoveToEndAnimation_.get();
  // Without the clip the guide is told at once that the step is over, so that it does not wait for
  // an animation that cannot run. The member is still empty, so a later call tries again.
  if (!clip) {
    reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_PLAY_MONSTER_MOVE_TO_END_ANIMATION, true);
    return;
  }
  clip->setMouseEnabled(false);
  // Halfway across and two fifths down: on a 1000 by 500 map this is (500, 200).
  clip->setPosition(mapWidth_ / 2, mapHeight_ * 2 / 5);
  addChild(mcMonsterMoveToEndAnimation_);
  clip->gotoAndPlay(1);
  endAnimationWatch_ = clip->on(runtime::display::EventType::EnterFrame, [this, clip](auto&) {
    if (clip->currentFrame() < clip->totalFrames()) return;
    clip->stop();
    endAnimationWatch_.reset();
    if (clip->parent()) clip->parent()->removeChild(*clip);
    reportBattleGuide(BattleGuideType::BATTLE_GUIDE_TYPE_PLAY_MONSTER_MOVE_TO_END_ANIMATION, true);
  });
}

// Only asks for the focus: an online fight sends the request, an offline one queues an operation.
// The focus itself is set in doFocusMonster, which also starts the cool-down prepared here. A null
// or inactive monster is turned away first and costs no cool-down.
void QXScene::focusMonster(QXMonster* monster) {
  if (!monster || !monster->activity()) return;
  hud().clips().prepareFocusCoolDown();
  if (isOnlineFight()) {
    sendRequest(QXUpwardProtocol::FIGHT_FOCUS, runtime::amf::Value::object({{"monsterID", monster->getMonsterID()}}));
    return;
  }
  UserOperation op;
  op.monsterID = monster->getMonsterID();
  addOfflineUserOperation(op, Op::USER_OPERATION_TIYE_FOCUS_MONSTER);
}

void QXScene::doFocusMonster(std::int32_t monsterID) {
  // Started before the monster is looked up: it may have died or left since the request, and the
  // button, disabled when asked, must still come back.
  hud().clips().startFocusCoolDown();
  const auto it = std::find_if(monsterList_.begin(), monsterList_.end(),
                               [&](const auto& m) { return m->getMonsterID() == monsterID; });
  if (it == monsterList_.end() || !(*it)->activity()) return;
  const auto& monster = *it;
  focusListMade_ = true;
  // A monster already in focus keeps its one entry and place in the list and gets no second logo.
  if (std::find(focusMonsterList_.begin(), focusMonsterList_.end(), monster) != focusMonsterList_.end()) return;
  focusMonsterList_.push_back(monster);
  monster->showBeingAimedLogo();
  monster->setAttackFocus(true);
}

void QXScene::setMonsterMoveToCenter(bool on) {
  BattleContext* battle = BattleContext::find();
  if (!battle) return;
  battle->monsterMoveToCenter = on;
}

// Needs the battle's flag and the scene's: a boss fight clears the latter in createMonster, and
// without a battle context the answer is no.
bool QXScene::isMonsterMoveToCenter() const {
  const BattleContext* battle = BattleContext::find();
  return battle && battle->monsterMoveToCenter && canMonsterMoveToCenter;
}

// Built on first use and then shared by the monsters created here. The lambdas hold the scene
// weakly: the scene owns this record, and a strong link back would keep both alive for good.
const std::shared_ptr<QXMonster::Battle>& QXScene::monsterBattle() {
  if (monsterBattle_) return monsterBattle_;
  const auto self = std::static_pointer_cast<QXScene>(shared_from_this());
  const std::weak_ptr<QXScene> weak = self;
  auto b = std::make_shared<QXMonster::Battle>();
  b->currentTick = [] { return currentTick(); };
  b->addComboCount = [] { WarriorAttackEffect::addComboCount(); };
  b->speedFormula = [weak](double basic, std::int32_t add) {
    const auto s = weak.lock();
    // With the scene gone the formulas fall back to neutral values: the basic speed, the basic
    // armour and a damage factor of 1.
    if (!s) return basic;
    return s->formula("monster_speed", {{"basic_speed", basic},
                                        {"monster_speed_add", add},
                                        {"princess_halo_speed_down", s->getPrincessHaloSkillMonsterSpeedAdd()}});
  };
  b->armorFormula = [weak](std::int32_t basic, std::int32_t add) {
    const auto s = weak.lock();
    return s ? s->formula("monster_armor", {{"basic_armor", basic}, {"monster_armor_add", add}}) : basic;
  };
  b->damageFactor = [weak](std::int32_t armor, std::int32_t ignore, std::int32_t effect) {
    const auto s = weak.lock();
    if (!s) return 1.0;
    // Stays 0 outside a trials fight, and in one whose current wave has no row.
    double trials = 0;
    if (s->isTrialsFight())
      if (const auto wave = s->getCurrentMonsterTrialsWaveAddTemplate()) trials = wave->wave_armor_add;
    return s->formula("monster_damage_percent",
                      {{"monster_defence", armor},
                       {"armor_ignore", ignore},
                       {"monster_damage_effect", effect},
                       {"monster_armor_percent_effect",
                        runtime::cutInt32(s->getPrincessHaloSkillMonsterDefencePercentEffect())},
                       {"trials_defence", trials}});
  };
  // These four are copied once, when the record is built. The fight inputs must be in place before
  // the first monster is made; a later change does not reach this record.
  b->isBossFight = isBossFight();
  b->inspireCount = fightInputs_.bossInspireCount;
  b->showMonsterHurt = fightInputs_.showMonsterHurt;
  b->showMonsterHP = fightInputs_.showMonsterHP;
  // A tower, or the tower of a warrior skill (and so of its debuffs and summons).
  b->towerBehind = &QXWarriorSkill::towerBehind;
  b->resistanceRow = [](std::int32_t type) -> std::shared_ptr<const QXMonsterResistanceTemplate> {
    return tables::lookup(&QXTemplateDataManager::monsterResistanceTemplateLoader, type);
  };
  b->addUserDamageStatistics = [weak](const std::string& user, std::int32_t lost) {
    if (const auto s = weak.lock()) s->sceneData_.addUserDamageStatistics(user, lost);
  };
  // A disposed scene pays 0 for a kill and, below, loses no life.
  b->onMonsterDead = [weak](const std::string& user, QXMonster& monster, QXTower* tower) {
    const auto s = weak.lock();
    return s && !s->disposed_ ? s->onMonsterDead(user, monster, tower) : 0;
  };
  b->onMonsterLose = [weak](const QXMonsterTemplate& row) {
    if (const auto s = weak.lock(); s && !s->disposed_) s->onMonsterLose(row);
  };
  // Unlike the two hooks above this one does not ask for disposed_, so monsters can still be taken
  // off a scene that is closing down.
  b->removeMonster = [weak](QXMonster& monster) {
    if (const auto s = weak.lock()) s->removeMonster(monster);
  };
  b->refileMonster = MonsterMoveWorld::refileIn(self);
  b->showText = MonsterMoveWorld::showTextIn(self);
  monsterBattle_ = std::move(b);
  return monsterBattle_;
}
