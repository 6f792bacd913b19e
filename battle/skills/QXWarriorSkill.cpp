/*
 * Carries out a single skill cast in up to two stages. The first reads the skill row and its
 * computed values, stores them with the user id, and switches on the type to hit an area, place
 * buffs, create a summon or launch a bullet. The second runs when a bullet arrives and switches on
 * the same stored type and values, so the skill must stay alive while the bullet flies. Buffs are
 * built by one helper and may come back null. List attacks pass through the critical roll here,
 * and a callback adds the effect for each monster hit.
 */
#include "battle/skills/QXWarriorSkill.h"

#include <algorithm>

#include "battle/objects/QXBullet.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "core/QXProxyTimer.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXBuff.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/QXSkillInfo.h"
#include "battle/skills/QXSkillRandom.h"
#include "battle/skills/summons/QXBaseSoulEntity.h"
#include "battle/skills/summons/QXCycleFlyingKnives.h"
#include "battle/skills/summons/QXFireCircle.h"
#include "battle/skills/summons/QXHorse.h"
#include "core/LOGGER.h"
#include "core/QXCoreServices.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "core/SoundBroker.h"
#include "core/SoundController.h"
#include "enum/BuffConst.h"
#include "enum/WarriorSkillType.h"
#include "runtime/Loop.h"
#include "runtime/numbers.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXTowerSourceTemplate.h"
#include "templates/QXWarriorSkillTemplate.h"
#include "templates/RegistryLookup.h"

using runtime::cutInt32;
using S = WarriorSkillType;

namespace {

// These are fixed for every caster, unlike the ranges, lives and effects taken from the skill
// info.
constexpr std::int32_t BLACK_HOLE_BUFF_LIFE = 4000;
constexpr std::int32_t CHARM_RANGE = 20;
constexpr std::int32_t CHARM_SETTLEMENT = 25;
constexpr std::int32_t FOLLOW_UP_SETTLEMENT = 25;

// Builds a buff without attaching it, so the caller can still fill in fields such as range or
// settlement time before `addBuff`. It is a free function because the end-of-debuff hook needs it
// when no skill is left. An inactive owner gives null.
template <class Buff>
std::shared_ptr<Buff> newBuff(QXSceneObject& owner, const std::string& userID, std::int32_t buffId, double lifeMs,
                              std::int32_t effect, std::shared_ptr<BitmapClip> clip) {
  if (!owner.activity()) return nullptr;
  auto shared = std::static_pointer_cast<QXSceneObject>(owner.shared_from_this());
  auto buff = std::make_shared<Buff>(buffId, userID, shared, std::move(clip));
  buff->effectValue = effect;
  buff->setLastTime(lifeMs);
  return buff;
}

// Types 18 and 26: their debuff ending on a live owner stuns it (debuff 28
// after a poison, 43 after a heavy blow).
void followWithStun(QXBaseBuff& ended, const std::string& userID, bool poison, double stunMs) {
  auto owner = ended.owner();
  // A debuff can end because its monster died or left, and then there is nothing to stun.
  if (!owner || !owner->activity()) return;
  auto stun = newBuff<QXDebuff>(*owner, userID, poison ? BuffConst::BUFF_ID_28 : BuffConst::BUFF_ID_43, stunMs, 0,
                                nullptr);
  if (!stun) return;
  if (!poison) stun->settlementTime = FOLLOW_UP_SETTLEMENT;
  owner->addBuff(stun);
}
constexpr std::int32_t FIRE_CIRCLE_RANGE = 50;

}  // namespace

// `weak_from_this().lock()` yields null, where `shared_from_this()` would throw, for an object no
// shared_ptr owns. The tower is kept weakly and may vanish during the cast, while the target is
// kept strongly so that a bullet still has an object to fly to.
QXWarriorSkill::QXWarriorSkill(QXTower& tower, QXMonster& target, std::int32_t source, std::int32_t speed,
                               std::shared_ptr<QXTowerBattle> battle)
    : sourceID(source), skillBulletSpeed(speed), battle_(battle) {
  tower_ = std::static_pointer_cast<QXTower>(tower.weak_from_this().lock());
  target_ = std::static_pointer_cast<QXSceneObject>(target.weak_from_this().lock());
}

QXWarriorSkill::~QXWarriorSkill() = default;

std::shared_ptr<QXMonster> QXWarriorSkill::getMonster() const {
  // The target is stored as a plain scene object, so the static cast is valid only after
  // `isMonster` has confirmed it.
  return target_ && target_->isMonster() ? std::static_pointer_cast<QXMonster>(target_) : nullptr;
}

QXTower* QXWarriorSkill::towerBehind(QXAttacker* attacker) {
  // A null attacker is fine here: `dynamic_cast` of null gives null, so every test falls through
  // to the null result.
  if (auto* tower = dynamic_cast<QXTower*>(attacker)) return tower;
  if (auto* skill = dynamic_cast<QXWarriorSkill*>(attacker)) return skill->getTower().get();
  if (auto* soul = dynamic_cast<QXBaseSoulEntity*>(attacker)) return soul->getTower();
  return nullptr;
}

// The gate for whatever needs the caster: a tower that still exists but is inactive counts as
// gone.
std::shared_ptr<QXTower> QXWarriorSkill::liveTower() const {
  auto tower = tower_.lock();
  return tower && tower->activity() ? tower : nullptr;
}

void QXWarriorSkill::attackSceneObjectList(const SceneObjectList& objects, double value, std::int32_t armorIgnore,
                                           const OnHit& onHit) {
  auto tower = liveTower();
  if (!tower) return;
  // The multiple is drawn once for the whole list, so all its monsters share one result. With a
  // value of 100 and a multiple of 2 each is attacked for 200; a multiple of 1 or less takes the
  // ordinary path with the value unchanged.
  const double multiple = tower->getTowerCritMultiple();
  if (multiple > 1) {
    if (userID.empty()) return;
    QXGlobalFunction::attackMonsterList(this, userID, objects, value * multiple, armorIgnore, onHit, true);
    return;
  }
  QXSkill::attackSceneObjectList(objects, value, armorIgnore, onHit);
}

// The range is cut to a whole number before the search, and a null result becomes an empty list,
// so callers can loop without a check.
QXSkill::SceneObjectList QXWarriorSkill::monstersInRange(QXSceneObject& centre, double range) const {
  auto found = QXGlobalFunction::getObjectListInObjectRange(&centre, cutInt32(range),
                                                            QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER);
  return found ? *found : SceneObjectList{};
}

QXSkill::SceneObjectList QXWarriorSkill::towersInRange(QXSceneObject& centre, double range) const {
  auto found = QXGlobalFunction::getObjectListInObjectRange(&centre, cutInt32(range),
                                                            QXGlobaldef::IN_RANGE_OBJECT_TYPE_TOWER);
  return found ? *found : SceneObjectList{};
}

// The type, values and user id are stored on the skill before the switch because bullets, buffs
// and the arrival stage read them later. A missing row leaves type 0, which falls to the default
// case.
void QXWarriorSkill::active() {
  auto tower = liveTower();
  if (!tower) return;
  const auto row = tower->getSkillTemplate();
  type = row ? static_cast<std::int32_t>(row->type) : 0;
  skillInfo_ = QXSkillInfo::createWarriorSkillInfo(*tower, getMonster().get(), row, tower->getFightData(),
                                                   tower->getSkillProbability());
  userID = tower->getUserID();
  playSound("_skill_attack");

  const QXSkillInfo& v = *skillInfo_;
  auto monster = getMonster();
  switch (type) {
    case S::SKILL_TYPE_XULIJIAN: {
      if (!monster) return;
      const double distance = QXGlobalFunction::getTowSceneObjectDistance(*tower, *monster);
      // Damage grows with the distance to the target. At distance 150 with value_a 100 and value_b
      // 40 it is 150 / 100 * 40 = 60, and any fraction is cut off.
      const std::int32_t damage = cutInt32(distance / v.value_a * v.value_b);
      shootMonster(damage);
      tower->activeWarriorAttackTalent(monster.get(), damage, nullptr);
      break;
    }
    case S::SKILL_TYPE_FENLIYIJI:
    case S::SKILL_TYPE_JIANBURONGFA: {
      const std::int32_t damage = cutInt32(v.value_a);
      // Both types shoot for value_a; only the second also passes value_b as the armour ignore.
      shootMonster(damage, type == S::SKILL_TYPE_JIANBURONGFA ? cutInt32(v.value_b) : 0);
      tower->activeWarriorAttackTalent(monster.get(), damage, nullptr);
      break;
    }
    case S::SKILL_TYPE_HUNDUNYIJI: {
      if (!monster) return;
      const std::int32_t n = monster->getTowerSkillCount(*tower);
      // The count this tower has on the monster raises the damage. With value_a 100, value_b 50
      // and a count of 2 it is 100 * (1 + 0.5 * 2) = 200. The count is read before it is
      // increased, so this shot does not profit from itself, and it goes up at launch, not on
      // arrival.
      const std::int32_t damage = cutInt32(cutInt32(v.value_a) * (1 + v.value_b / 100 * n));
      shootMonster(damage);
      monster->addTowerSkillCount(*tower);
      tower->activeWarriorAttackTalent(monster.get(), damage, nullptr);
      break;
    }
    case S::SKILL_TYPE_HEI_AN_XUAN_WO:
      tower->showAttackAddEffect();
      shootMonster(0);
      break;
    // The bullet carries 0 damage because the real effect is chosen in `onBulletShootOnMonster`. A
    // shot that never arrives therefore has no effect.
    case S::SKILL_TYPE_DU:
    case S::SKILL_TYPE_WUDU:
    case S::SKILL_TYPE_HUOQIUSHU:
    case S::SKILL_TYPE_QULINGSHU:
    case S::SKILL_TYPE_JUSHI:
    case S::SKILL_TYPE_KONGJU:
    case S::SKILL_TYPE_MENGJI:
    case S::SKILL_TYPE_MEIHUO:
    case S::SKILL_TYPE_EMENGCANSHEN:
    case S::SKILL_TYPE_SHIHUANINGSHI:
    case S::SKILL_TYPE_JIANSUYOUWU:
      shootMonster(0);
      break;
    case S::SKILL_TYPE_JIANRENFENGBAO:
    case S::SKILL_TYPE_HUOYANXINXING: {
      playSkillAnimation();
      // The list is taken before the attack and the same list goes to the talents, so it can still
      // contain monsters the attack has just killed.
      const auto list = monstersInRange(*tower, v.value_a);
      attackSceneObjectList(list, cutInt32(v.value_b), 0, [this](QXSceneObject& m) { onAttackMonster(m); });
      tower->activeWarriorAttackTalent(monster.get(), cutInt32(v.value_b), &list);
      if (type == S::SKILL_TYPE_HUOYANXINXING) makeFireCircle(*tower);
      break;
    }
    // No attack talent is handed over here; `onAttackMonster` calls the auxiliary talent for each
    // monster that receives its slow debuff.
    case S::SKILL_TYPE_CANFEI:
    case S::SKILL_TYPE_BINSHUANGXINGXING: {
      playSkillAnimation();
      const auto list = monstersInRange(*tower, v.value_a);
      attackSceneObjectList(list, cutInt32(v.value_b), 0, [this](QXSceneObject& m) { onAttackMonster(m); });
      break;
    }
    case S::SKILL_TYPE_CHUOZHIKONGHOU: {
      playSkillAnimation();
      for (const auto& m : monstersInRange(*tower, v.value_a)) {
        // This type deals no damage of its own. A monster whose debuff cannot be made is skipped
        // entirely, with no talent call and no picture.
        auto debuff = makeBuff<QXDebuff>(*m, BuffConst::BUFF_ID_19, v.value_c, cutInt32(v.value_b));
        if (!debuff) continue;
        const SceneObjectList one{m};
        tower->activeAuxiliaryTalent(&one);
        m->addBuff(debuff);
        playEffectAnimation(*m);
      }
      break;
    }
    case S::SKILL_TYPE_GUWU:
    case S::SKILL_TYPE_GUANGMINGZHUFU:
      tower->showSpeedAddEffect();
      playSkillAnimation();
      buffTowers(*tower, type == S::SKILL_TYPE_GUWU ? BuffConst::BUFF_ID_4 : BuffConst::BUFF_ID_5);
      // One roll decides for the whole cast: value_d 30 means a chance of 0.3 that every monster
      // in range gets debuff 32. Those debuffs last value_c, the same time as the towers' buffs.
      if (type == S::SKILL_TYPE_GUANGMINGZHUFU && QXSkillRandom::isHit(v.value_d / 100, "skill petrify")) {
        for (const auto& m : monstersInRange(*tower, v.value_a))
          if (auto debuff = makeBuff<QXDebuff>(*m, BuffConst::BUFF_ID_32, v.value_c, 0, {})) m->addBuff(debuff);
      }
      break;
    case S::SKILL_TYPE_ZHENFEN:
      tower->showAttackAddEffect();
      playSkillAnimation();
      buffTowers(*tower, BuffConst::BUFF_ID_1);
      break;
    case S::SKILL_TYPE_DE_GU_LA_ZHI_LI: {
      tower->showAttackAddEffect();
      playSkillAnimation();
      for (const auto& m : monstersInRange(*tower, v.value_a))
        if (auto debuff = makeBuff<QXDebuff>(*m, BuffConst::BUFF_ID_69, v.value_d, cutInt32(v.value_b), "buff_1"))
          m->addBuff(debuff);
      for (const auto& t : towersInRange(*tower, v.value_a)) {
        // Each tower gets three separate buffs with the same strength and life. Only the first
        // carries a clip, so a single picture shows for the set.
        const std::int32_t effect = cutInt32(v.value_c);
        if (auto buff = makeBuff<QXBuff>(*t, BuffConst::BUFF_ID_70, v.value_d, effect, "buff_2")) t->addBuff(buff);
        if (auto buff = makeBuff<QXBuff>(*t, BuffConst::BUFF_ID_71, v.value_d, effect, {})) t->addBuff(buff);
        if (auto buff = makeBuff<QXBuff>(*t, BuffConst::BUFF_ID_72, v.value_d, effect, {})) t->addBuff(buff);
      }
      break;
    }
    // The arrival switch has no case for this type, so its bullet adds nothing beyond the hit
    // sound; the summon is already done by then.
    case S::SKILL_TYPE_ZHAOHUANYONGSHI:
      summonWarrior(*tower);
      shootMonster(0);
      break;
    case S::SKILL_TYPE_COPY:
      copyTower(*tower);
      break;
    case S::SKILL_TYPE_LIANHUANFEISHAN:
      throwKnives();
      // The talents are told value_e, the explosion's attack, which is the same number
      // `throwKnives` gives to the knives.
      tower->activeWarriorAttackTalent(monster.get(), cutInt32(v.value_e), nullptr);
      break;
    case S::SKILL_TYPE_MA_LA_SONG:
      rideHorse(*tower);
      break;
    default:
      break;  // type 7, 0 and unknown types: the shot does no damage
  }
}

// The circle burns for a percentage of the blast damage: value_b 250 and value_d 40 give 250 * 40
// / 100 = 100. It starts on the tower's own grid, not the target's, and names the skill as
// attacker so its hits are credited to the tower.
void QXWarriorSkill::makeFireCircle(QXTower& tower) {
  const QXSkillInfo& v = *skillInfo_;
  auto circle = QXFireCircle::createCreateFireCircle(userID, std::string(QXGlobaldef::SOURCE_BULLET) + std::to_string(sourceID));
  if (!circle) return;
  circle->setLastTime(cutInt32(v.value_c));
  circle->setAttacker(sharedAttacker());
  circle->setRange(FIRE_CIRCLE_RANGE);
  circle->setAttack(cutInt32(cutInt32(v.value_b) * v.value_d / 100));
  circle->setBeginGrid(tower.getCurrentGrid());
  circle->endCreate();
}

void QXWarriorSkill::throwKnives() {
  auto monster = getMonster();
  if (!monster) return;
  const QXSkillInfo& v = *skillInfo_;
  auto knives = std::make_shared<QXCycleFlyingKnives>(userID, sharedAttacker(), cutInt32(v.value_a), cutInt32(v.value_b),
                                                      cutInt32(v.value_c), battle_.lock());
  knives->setAssetsID(sourceID);
  knives->setBulletSource(std::string(QXGlobaldef::SOURCE_BULLET));
  knives->setBulletShootAnimationName(SKILL_BULLET);
  knives->setBulletExplodeAnimationName(SKILL_EXPLODE);
  knives->setExplodeRange(cutInt32(v.value_d));
  knives->setExplodeAttack(cutInt32(v.value_e));
  // The explosion clip may be null when the bundle lacks it; the numbers passed above do not
  // depend on it.
  knives->setExplodeBitmapMoive(bundleClip(AOE_EXPLODE));
  knives->active(*monster);
}

void QXWarriorSkill::rideHorse(QXTower& tower) {
  const QXSkillInfo& v = *skillInfo_;
  // A tower that already has a horse gets one more task on it instead of a second horse. That task
  // takes only value_b and value_c; range, speed effect and target stay as the first cast set
  // them. An empty slot or another kind of summons fails the cast and leads to a new horse.
  if (auto horse = std::dynamic_pointer_cast<QXHorse>(tower.getSummons())) {
    horse->addTask(cutInt32(v.value_b), cutInt32(v.value_c));
    return;
  }
  auto horse = std::make_shared<QXHorse>(userID, std::string(QXGlobaldef::SOURCE_BULLET) + std::to_string(sourceID));
  horse->setLastTime(cutInt32(v.value_c));
  horse->setAttacker(sharedAttacker());
  horse->setRange(cutInt32(v.value_a));
  horse->setMonsterSpeedEffect(cutInt32(v.value_d));
  horse->addTask(cutInt32(v.value_b), cutInt32(v.value_c));
  horse->setBeginGrid(tower.getCurrentGrid());
  horse->setTargetShootMonster(getMonster());
  horse->setTower(std::static_pointer_cast<QXTower>(tower.shared_from_this()));
  horse->endCreate();
  // Storing the horse on the tower is what lets the next cast find and reuse it.
  tower.setSummons(horse);
}

// Shared by the types that strengthen towers around the caster. value_a is the range, value_b the
// strength and value_c the life. The effect picture plays even on a tower whose buff could not be
// made, and the talents get the whole list once, after the loop.
void QXWarriorSkill::buffTowers(QXTower& tower, std::int32_t buffId) {
  const QXSkillInfo& v = *skillInfo_;
  const auto towers = towersInRange(tower, v.value_a);
  for (const auto& t : towers) {
    if (auto buff = makeBuff<QXBuff>(*t, buffId, v.value_c, cutInt32(v.value_b))) t->addBuff(buff);
    playEffectAnimation(*t);
  }
  tower.activeAuxiliaryTalent(&towers);
}

// Nothing is launched once the tower is gone or inactive. A missing battle is logged because the
// cast then loses its bullet and everything that depends on the arrival.
void QXWarriorSkill::shootMonster(std::int32_t damage, std::int32_t armorIgnore) {
  auto tower = liveTower();
  auto battle = battle_.lock();
  if (!tower || !target_) return;
  if (!battle) {
    LOGGER_WARN("[QXWarriorSkill.shootMonster]no battle to fly the skill bullet in");
    return;
  }
  auto bullet = std::make_shared<QXBullet>(battle, this, std::string(QXGlobaldef::SOURCE_BULLET), sourceID, target_,
                                           skillBulletSpeed);
  bullet->setShootAnimationName(SKILL_BULLET);
  bullet->setExplodeAnimationName(SKILL_EXPLODE);
  // The bullet's listener holds the skill (its attacker) until it arrives;
  // the bullet drops the listener before it attacks through the skill, so
  // the skill is released only at the end of the arrival's event.
  auto self = std::static_pointer_cast<QXWarriorSkill>(shared_from_this());
  bullet->setOnShootSceneObjectListener([self](QXBullet&, QXSceneObject& hit) {
    QXCoreServices::loop().deferRelease(self);
    self->onBulletShootOnMonster(hit);
  });
  // A tower without a shoot point fires from its gravity point instead.
  const auto from = tower->getShootPoint();
  bullet->shoot(userID, damage, from ? *from : tower->getGravityPoint(true), armorIgnore);
}

void QXWarriorSkill::onBulletShootOnMonster(QXSceneObject& hit) {
  // The target may have died during the flight; then neither sound nor effect follows.
  if (!hit.activity() || !hit.isMonster()) return;
  // The tower may be null here. Debuffs are still placed, since user id and values live on the
  // skill, but the talents are skipped and list attacks deal nothing.
  auto tower = liveTower();
  playSound("_skill_hit");
  if (!skillInfo_) return;
  const QXSkillInfo& v = *skillInfo_;
  auto& monster = static_cast<QXMonster&>(hit);
  auto target = getMonster();
  const SceneObjectList one{std::static_pointer_cast<QXSceneObject>(hit.shared_from_this())};
  switch (type) {
    case S::SKILL_TYPE_DU:
    case S::SKILL_TYPE_WUDU: {
      // The strength is also kept in the `attack` member, and the talents receive the same number
      // as the debuff.
      attack = cutInt32(v.value_b);
      auto debuff = makeBuff<QXDebuff>(hit, type == S::SKILL_TYPE_DU ? BuffConst::BUFF_ID_24 : BuffConst::BUFF_ID_23,
                                       v.value_a, attack);
      if (!debuff) return;
      debuff->settlementTime = SKILL_SETTLEMENT_TIME;
      // The debuff deals its damage later, so it must name the skill as attacker for `towerBehind`
      // to find the tower to credit.
      debuff->setAttacker(sharedAttacker());
      if (tower) tower->activeWarriorAttackTalent(target.get(), attack, nullptr);
      hit.addBuff(debuff);
      break;
    }
    case S::SKILL_TYPE_HUOQIUSHU:
    case S::SKILL_TYPE_QULINGSHU:
    case S::SKILL_TYPE_HEI_AN_XUAN_WO: {
      // The area is centred on the monster hit, not on the tower as in the blasts of `active`.
      const auto list = monstersInRange(hit, v.value_a);
      attackSceneObjectList(list, cutInt32(v.value_b), 0);
      if (tower) tower->activeWarriorAttackTalent(target.get(), cutInt32(v.value_b), &list);
      if (type == S::SKILL_TYPE_QULINGSHU) {
        // The dispel comes after the damage, so monsters killed by the blast are passed over in
        // `removeSceneObjectBuff`.
        if (QXSkillRandom::isHit(v.value_c / 100, "skill dispel")) removeSceneObjectBuff(list);
      } else if (type == S::SKILL_TYPE_HEI_AN_XUAN_WO) {
        // The bonus grows with the monsters caught and is capped by value_e. Four monsters with
        // value_d 15 and value_e 50 give min(60, 50) = 50. Monsters killed by the blast still
        // count, as the list was taken before it.
        const std::int32_t bonus = std::min(cutInt32(list.size() * v.value_d), cutInt32(v.value_e));
        for (const auto& t : towersInRange(hit, v.value_c)) {
          auto buff = makeBuff<QXBuff>(*t, BuffConst::BUFF_ID_1, BLACK_HOLE_BUFF_LIFE, bonus);
          if (!buff) continue;
          buff->setHasFlip(true);
          t->addBuff(buff);
        }
      }
      break;
    }
    case S::SKILL_TYPE_JUSHI:
    // Both types differ only in the debuff id. The strength is 0, so value_a, the life, is the
    // only number they use.
    case S::SKILL_TYPE_KONGJU: {
      auto debuff = makeBuff<QXDebuff>(hit, type == S::SKILL_TYPE_JUSHI ? BuffConst::BUFF_ID_26 : BuffConst::BUFF_ID_35,
                                       v.value_a, 0);
      if (!debuff) return;
      if (tower) tower->activeAuxiliaryTalent(&one);
      hit.addBuff(debuff);
      break;
    }
    case S::SKILL_TYPE_MENGJI: {
      // The stun is not set up here: `makeBuff` hooks it to the end of debuff 27, with value_b as
      // its length.
      auto debuff = makeBuff<QXDebuff>(hit, BuffConst::BUFF_ID_27, v.value_a, 0, {});
      if (!debuff) return;
      if (tower) tower->activeAuxiliaryTalent(&one);
      hit.addBuff(debuff);
      break;
    }
    case S::SKILL_TYPE_MEIHUO: {
      auto charm = makeBuff<QXDebuff>(hit, BuffConst::BUFF_ID_36, v.value_a, 0, {});
      auto bump = makeBuff<QXDebuff>(hit, BuffConst::BUFF_ID_42, v.value_a, 0);
      // Both debuffs are built before either is attached, so the monster gets the pair or nothing.
      if (!charm || !bump) return;
      bump->hurtMonsterHPPercent = cutInt32(v.value_b);
      bump->maxAttack = cutInt32(v.value_c);
      bump->range = CHARM_RANGE;
      bump->settlementTime = CHARM_SETTLEMENT;
      bump->setAttacker(sharedAttacker());
      hit.addBuff(bump);
      if (tower) tower->activeAuxiliaryTalent(&one);
      hit.addBuff(charm);
      break;
    }
    case S::SKILL_TYPE_EMENGCANSHEN: {
      auto area = makeBuff<QXDebuff>(hit, BuffConst::BUFF_ID_44, v.value_c, cutInt32(v.value_b));
      if (!area) return;
      area->range = cutInt32(v.value_a);
      area->settlementTime = SKILL_SETTLEMENT_TIME;
      area->setAttacker(sharedAttacker());
      if (tower) tower->activeAuxiliaryTalent(&one);
      // The roll is made after the talents have had their turn; moving it would change the order
      // of random draws. On a hit, debuff 46 takes the same range and life as the area debuff and
      // is attached before it.
      if (QXSkillRandom::isHit(v.value_d / 100, "skill send back")) {
        if (auto back = makeBuff<QXDebuff>(hit, BuffConst::BUFF_ID_46, v.value_c, 0, {})) {
          back->range = cutInt32(v.value_a);
          hit.addBuff(back);
        }
      }
      hit.addBuff(area);
      break;
    }
    case S::SKILL_TYPE_SHIHUANINGSHI:
      if (monster.isPetrifaction()) {
        const std::int32_t hp = monster.getMaxHP();
        // Only a petrified monster can be shattered, and only if its full health is below value_c.
        // With value_c 5000, a monster of 3000 is rolled for and one of 6000 is not; the `&&` also
        // means that the larger one uses up no random draw.
        if (hp < v.value_c && QXSkillRandom::isHit(v.value_b / 100, "skill shatter")) {
          // The death picture has to be in place before the attack, because the attack deals the
          // monster's full health and may kill it at once.
          if (auto clip = bundleClip("mc_monsterDeadAnimation")) monster.setDeadBitmapMovie(clip);
          attackSceneObject(hit, hp, cutInt32(v.value_d));
        }
      } else {
        if (auto debuff = makeBuff<QXDebuff>(hit, BuffConst::BUFF_ID_33, v.value_a, 0, {})) hit.addBuff(debuff);
        if (tower) tower->activeAuxiliaryTalent(&one);
      }
      break;
    case S::SKILL_TYPE_JIANSUYOUWU: {
      const auto list = monstersInRange(hit, v.value_a);
      // The blast damages first; `onAttackMonster` then puts debuff 15 on each monster hit, with
      // value_c as strength and value_d as life.
      attackSceneObjectList(list, cutInt32(v.value_b), 0, [this](QXSceneObject& m) { onAttackMonster(m); });
      if (tower) tower->activeAuxiliaryTalent(&list);
      break;
    }
    default:
      break;
  }
}

// The callback given to list attacks, run for a monster that was hit. It depends on `type` and
// `skillInfo_` being set, which `active` does before any attack.
void QXWarriorSkill::onAttackMonster(QXSceneObject& monster) {
  const QXSkillInfo& v = *skillInfo_;
  switch (type) {
    case S::SKILL_TYPE_JIANRENFENGBAO:
    case S::SKILL_TYPE_HUOYANXINXING:
      playEffectAnimation(monster);
      break;
    case S::SKILL_TYPE_CANFEI:
    case S::SKILL_TYPE_BINSHUANGXINGXING: {
      std::int32_t effect = cutInt32(v.value_c);
      if (type == S::SKILL_TYPE_BINSHUANGXINGXING && monster.isMonster()) {
        const auto& m = static_cast<QXMonster&>(monster);
        effect = cutInt32(v.value_c * (1 + v.value_e * (1 - m.getCurrentHP() / m.getMaxHP()) / 100));
      }
      auto debuff = makeBuff<QXDebuff>(
          monster, type == S::SKILL_TYPE_CANFEI ? BuffConst::BUFF_ID_13 : BuffConst::BUFF_ID_14, v.value_d, effect);
      // A monster killed by the hit is inactive and gets no debuff, so the talents and the picture
      // are skipped as well.
      if (!debuff) return;
      if (auto tower = liveTower()) {
        const SceneObjectList one{std::static_pointer_cast<QXSceneObject>(monster.shared_from_this())};
        tower->activeAuxiliaryTalent(&one);
      }
      monster.addBuff(debuff);
      playEffectAnimation(monster);
      break;
    }
    case S::SKILL_TYPE_JIANSUYOUWU:
      if (auto debuff = makeBuff<QXDebuff>(monster, BuffConst::BUFF_ID_15, v.value_d, cutInt32(v.value_c)))
        monster.addBuff(debuff);
      break;
    default:
      break;
  }
}

// The single route by which this class's own methods make buffs, adding the cast's user id and
// picture to `newBuff`. The caller attaches the result and must expect null for an inactive owner.
// An empty clip name skips the bundle lookup.
template <class Buff>
std::shared_ptr<Buff> QXWarriorSkill::makeBuff(QXSceneObject& owner, std::int32_t buffId, double lifeMs,
                                               std::int32_t effect, const std::string& clip) {
  if (!owner.activity()) return nullptr;
  auto buff = newBuff<Buff>(owner, userID, buffId, lifeMs, effect, clip.empty() ? nullptr : bundleClip(clip));
  if (!buff) return nullptr;
  if (type == S::SKILL_TYPE_WUDU || type == S::SKILL_TYPE_MENGJI) {
    // Only the debuff that starts the chain gets the hook. The follow-up stun is made by `newBuff`
    // directly, so it cannot trigger another stun. For example, a poison with value_a 3000 and
    // value_c 1000 runs for 3000 ms and then stuns for 1000 ms.
    const bool follows = buffId == BuffConst::BUFF_ID_23 || buffId == BuffConst::BUFF_ID_27;
    if (follows && skillInfo_) {
      // The stun is the debuff's own: it follows whether or not anything
      // still holds this skill when the debuff ends (a sold or starred-up
      // tower's skill lives on only while a bullet or a deferred release
      // keeps it, which must not steer the battle). So the hook keeps the
      // numbers, not the skill.
      const bool poison = type == S::SKILL_TYPE_WUDU;
      buff->setOnBuffEnd([userId = userID, poison, stunMs = poison ? skillInfo_->value_c : skillInfo_->value_b](
                             QXBaseBuff& ended) { followWithStun(ended, userId, poison, stunMs); });
    }
  }
  return buff;
}

void QXWarriorSkill::removeSceneObjectBuff(const SceneObjectList& monsters) {
  for (const auto& m : monsters)
    if (m && m->activity()) m->removeObjectAllBuff();
}

// The sound name is the row's sound number plus the suffix, so number 12 gives "12_skill_attack".
// A missing row, controller or sound just means silence.
void QXWarriorSkill::playSound(const std::string& suffix) const {
  const auto row = tables::lookup(&QXTemplateDataManager::towerSourceLoader, sourceID);
  const auto& sounds = QXSession::sndController();
  if (!row || !sounds) return;
  if (auto sound = sounds->getSound(std::to_string(row->sound) + suffix)) sound->play(0, 1);
}

std::shared_ptr<BitmapClip> QXWarriorSkill::bundleClip(const std::string& name) {
  // The flag is set before the lookup, so a missing bundle is searched for once per skill and not
  // again for every clip.
  if (!bundleLooked_) {
    bundleLooked_ = true;
    bitmapMovieMap_ = assetClips(std::string(QXGlobaldef::SOURCE_BULLET) + std::to_string(sourceID));
  }
  if (!bitmapMovieMap_) return nullptr;
  const auto found = bitmapMovieMap_->find(name);
  return found == bitmapMovieMap_->end() ? nullptr : found->second;
}

void QXWarriorSkill::playSkillAnimation() {
  auto tower = liveTower();
  auto clip = bundleClip(SKILL_CAST);
  auto& scene = QXSession::currentScene();
  if (!tower || !clip || !scene) return;
  auto animation = std::make_shared<BaseAnimation>(clip);
  const auto at = tower->getSkillPoint(true);
  const auto gravity = animation->getGravityPoint(false);
  // Subtracting the animation's own gravity point puts that point on the tower's skill point. A
  // skill point of (200, 150) and a gravity point of (30, 40) place the animation at (170, 110).
  animation->setPosition(at.x - gravity.x, at.y - gravity.y);
  // The clip itself decides whether the cast is drawn above or below the scene objects.
  if (QXGlobalFunction::getSkillFloorType(clip.get()) == QXGlobaldef::IN_SCENE_OBJECT_LAYER_ABOVE_PIXELS)
    scene->aboveObjectLayer().addChild(animation);
  else
    scene->belowObjectLayer().addChild(animation);
  playOnceAndRelease(animation);
}

// Uses the same clip as the bullet's explosion, so one picture serves arrivals, area hits and
// buffed towers.
void QXWarriorSkill::playEffectAnimation(QXSceneObject& object) { playObjectEffect(object, bundleClip(SKILL_EXPLODE)); }
