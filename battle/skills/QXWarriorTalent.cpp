/*
 * Rolls the talent's chance for an event and, on success, turns the row's values into an attack, a
 * buff, a debuff or a summoned object. Both entry points test the tower and the target first, draw
 * the chance next and switch on `type` last, so a rejected event leaves the fight's generator
 * untouched. An attack kind reports whether it did anything, and that answer decides if the tower
 * plays its talent clip. Timed effects are built by `buffOn` and then filed on their owner by the
 * calling method.
 */
#include "battle/skills/QXWarriorTalent.h"

#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGlobalFunctionTargeting.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXBuff.h"
#include "battle/skills/QXDebuff.h"
#include "battle/skills/QXSkillRandom.h"
#include "battle/skills/summons/QXBarricade.h"
#include "battle/skills/summons/QXCombustionBomb.h"
#include "battle/skills/summons/QXCycleFlyingKnives.h"
#include "core/QXGlobaldef.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "enum/BuffConst.h"
#include "enum/WarriorTalentType.h"
#include "runtime/RecyclingAllocator.h"
#include "runtime/numbers.h"
#include "templates/QXWarriorTalentTemplate.h"

using runtime::cutInt32;
using T = WarriorTalentType;

namespace {

bool isTower(const QXSceneObject& object) { return object.name() == QXGlobaldef::TOWER_NAME_IN_SCENE; }

}  // namespace

// `type` is read from `row` before the pointer is moved away because it is declared ahead of
// `warriorTaleTemplate`: members initialise in declaration order, so swapping the two in the class
// would give type 0 for any row. A null row leaves type 0 and an empty `assetsName`.
QXWarriorTalent::QXWarriorTalent(std::shared_ptr<const QXWarriorTalentTemplate> row, QXTower& tower)
    : type(row ? row->type : 0), warriorTaleTemplate(std::move(row)), tower_(&tower) {
  userID = tower.getUserID();
  if (warriorTaleTemplate) assetsName = ASSETS_PREFIX + std::to_string(warriorTaleTemplate->assets_id);
  commonBuffBitmapMovie = battleClip(COMMON_BUFF);
}

// The pointer is bare, so a talent must not be used once its tower is destroyed.
QXTower* QXWarriorTalent::liveTower() const { return tower_->activity() ? tower_ : nullptr; }

bool QXWarriorTalent::canActiveTalent() const {
  return QXSkillRandom::isHit(warriorTaleTemplate ? warriorTaleTemplate->getTrigger() : 0, "talent");
}

void QXWarriorTalent::activeAttackTalent(QXSceneObject* monster, std::int32_t damage, const SceneObjectList* objects) {
  auto tower = liveTower();
  // `isMonster` is what makes the downcast to QXMonster below valid, so it has to stay ahead of
  // it. These tests also precede the roll, which keeps the draw sequence unchanged for hits that
  // cannot trigger.
  if (!tower || !monster || !monster->activity() || !monster->isMonster()) return;
  if (!canActiveTalent()) return;
  if (attackEffect(*tower, static_cast<QXMonster&>(*monster), damage, objects)) playTalentAnimation(*tower);
}

// The four row values have no fixed meaning: depending on the kind, one is a range, a life in ms,
// a percentage or a factor. False means that the roll was spent but nothing was done.
bool QXWarriorTalent::attackEffect(QXTower& tower, QXMonster& monster, std::int32_t d, const SceneObjectList* objects) {
  const auto& row = *warriorTaleTemplate;
  const std::int32_t a = row.value_a, b = row.value_b, c = row.value_c, dd = row.value_d;
  // A null list counts as single, so the several-target branch of JU_LING can read
  // `objects->size()` without a null test of its own.
  const bool single = !objects || objects->size() <= 1;
  // A percentage of the hit; as a double it also keeps `d * share` from overflowing 32 bits. With
  // d 200 and c 30, a single hit gives 60.
  const double share = single ? c : b;
  const auto attacker = std::static_pointer_cast<QXTower>(tower.shared_from_this());
  switch (type) {
    case T::WARRIOR_TALENT_TYPE_ZHUI_JI: {
      auto debuff = buffOn<QXDebuff>(monster, BuffConst::BUFF_ID_47, a, cutInt32(d * share / 100));
      debuff->setAttacker(attacker);
      monster.addBuff(debuff);
      return true;
    }
    case T::WARRIOR_TALENT_TYPE_SHUN_PI: {
      const auto near = QXGlobalFunction::getObjectListInObjectRange(&monster, a, QXGlobaldef::IN_RANGE_OBJECT_TYPE_MONSTER);
      const auto nearest = near ? QXGlobalFunction::getNearestSceneObject(monster, *near) : nullptr;
      if (!nearest) return false;
      hurtTarget(tower, *nearest, cutInt32(d * share / 100));
      return true;
    }
    case T::WARRIOR_TALENT_TYPE_ZHENG_DANG: {
      auto debuff = buffOn<QXDebuff>(monster, BuffConst::BUFF_ID_45, dd, cutInt32(d * share / 100));
      // Radius and attacker are set before `addBuff`, so the monster receives a complete debuff.
      debuff->range = a;
      debuff->setAttacker(attacker);
      monster.addBuff(debuff);
      return true;
    }
    case T::WARRIOR_TALENT_TYPE_ZHANG_BI:
      return makeBarricade(monster, single);
    case T::WARRIOR_TALENT_TYPE_FAN_KUI: {
      const std::int32_t percent = cutInt32(monster.getCurrentHP() / monster.getMaxHP() * 100);
      // Each percent of HP below `a` adds one percent of `d`, and each percent above takes one
      // off. With d 200 and a 50, a monster at 25 percent takes 250, or 25 when several were hit;
      // at full HP it takes 100.
      const double raised = d * (1 + (a - percent) / 100.0);
      const std::int32_t damage = single ? cutInt32(raised) : cutInt32(raised / 10);
      if (damage <= 0) return false;
      hurtTarget(tower, monster, damage);
      return true;
    }
    case T::WARRIOR_TALENT_TYPE_YING_HUN:
      tower.addBuff(buffOn<QXBuff>(tower, BuffConst::BUFF_ID_8, b, single ? c : a));
      return true;
    case T::WARRIOR_TALENT_TYPE_JU_LING: {
      auto strongest = QXGlobalFunction::getStrongestCapacityMonster(&monster, a);
      if (!strongest) return false;
      // For several targets the share of one is cut to an integer before it is multiplied by the
      // list size, so a fraction is not multiplied too: d 250, dd 10 and three objects give 25 * 3
      // = 75.
      const std::int32_t effect = single ? cutInt32(d * c / 100.0)
                                         : cutInt32(double(cutInt32(d * dd / 100.0)) * double(objects->size()));
      auto debuff = buffOn<QXDebuff>(*strongest, BuffConst::BUFF_ID_57, b, effect);
      debuff->setAttacker(attacker);
      strongest->addBuff(debuff);
      return true;
    }
    case T::WARRIOR_TALENT_TYPE_YING_JIE:
      // Here `a` serves the single hit and `c` several, as in PO_KONG but the reverse of YING_HUN.
      tower.addBuff(buffOn<QXBuff>(tower, BuffConst::BUFF_ID_11, b, single ? a : c));
      return true;
    case T::WARRIOR_TALENT_TYPE_HUI_YAO: {
      auto cell = mapCellOf(monster.getCurrentGrid());
      if (!cell) return false;
      const std::int32_t damage = cutInt32(d * (single ? b : dd) / 100.0);
      if (damage <= 0) return false;
      auto bomb = std::make_shared<QXCombustionBomb>(userID, assetsName);
      bomb->setLastTime(c);
      bomb->setBeginGrid(std::move(cell));
      bomb->setRange(a);
      bomb->setAttack(damage);
      bomb->setAttacker(attacker);
      bomb->endCreate();
      return true;
    }
    case T::WARRIOR_TALENT_TYPE_GONG_MING: {
      const double n = objects ? double(objects->size()) : 1;
      // The damage per target grows more slowly than the target count. With d 100, a 50, b 100, c
      // 1 and dd 2, one target takes 100 * 0.5 / 2 * 2 = 50, while each of three takes 100 * 1.5 /
      // 4 * 2 = 75.
      const std::int32_t damage = cutInt32(d * (n * a / 100) / (n * b / 100 + c) * dd);
      // Zero passes this test, so the attack is still made and hurt clips still play, whereas
      // FAN_KUI and HUI_YAO stop at zero.
      if (damage < 0) return false;
      if (objects) {
        tower.attackSceneObjectList(*objects, damage, 0);
        for (const auto& object : *objects)
          if (object) playHurtAnimation(*object);
      } else {
        tower.attackSceneObject(monster, damage, 0);
        playHurtAnimation(monster);
      }
      return true;
    }
    case T::WARRIOR_TALENT_TYPE_ZHE_SHE: {
      auto knives = std::make_shared<QXCycleFlyingKnives>(userID, sharedAttacker(), a, b, single ? c : dd,
                                                          tower.towerBattle());
      knives->setAssetsID(row.assets_id);
      knives->setBulletSource(ASSETS_PREFIX);
      knives->active(monster);
      return true;
    }
    case T::WARRIOR_TALENT_TYPE_PO_KONG:
      tower.addBuff(buffOn<QXBuff>(tower, BuffConst::BUFF_ID_10, b, single ? a : c));
      return true;
    // An auxiliary kind ends here on a hit event, with its chance draw already spent.
    default:
      return false;
  }
}

bool QXWarriorTalent::makeBarricade(QXMonster& monster, bool single) {
  const std::int32_t now = QXProxyTimerManager::defaultInstance().getCurrentTick();
  if (!QXBarricade::passCoolDown(now, warriorTaleTemplate->value_c)) return false;
  auto cell = mapCellOf(monster.getNextGrid());
  if (!cell) return false;
  auto barricade = std::make_shared<QXBarricade>(userID, assetsName);
  barricade->setBeginGrid(std::move(cell));
  barricade->setLastTime(single ? warriorTaleTemplate->value_b : warriorTaleTemplate->value_a);
  barricade->endCreate();
  return true;
}

// The monster hands out a bare pointer; looking the cell up again by row and column yields a
// shared pointer that a barricade or bomb can be given.
std::shared_ptr<QXGrid> QXWarriorTalent::mapCellOf(const QXGrid* cell) {
  const auto& scene = QXSession::currentScene();
  const MapData* map = scene ? scene->battleMapData() : nullptr;
  if (!cell || !map) return nullptr;
  return map->getGridAt(cell->rowIndex, cell->colIndex);
}

void QXWarriorTalent::hurtTarget(QXTower& tower, QXSceneObject& target, std::int32_t damage) {
  tower.attackSceneObject(target, damage, 0);
  playHurtAnimation(target);
}

void QXWarriorTalent::activeAuxiliaryTalent(const SceneObjectList* objects) {
  auto tower = liveTower();
  if (!tower || !objects || objects->empty()) return;
  if (!canActiveTalent()) return;
  bool debuffed = false;
  // The loop runs over a copy, so a buff or debuff whose side effects change the caller's list
  // cannot invalidate the iteration.
  const SceneObjectList targets = *objects;
  for (const auto& object : targets) {
    if (!object) continue;
    if (object->isMonster()) {
      // The call stands left of `||` on purpose: the other way round, the first debuff put would
      // short-circuit the test and leave the later monsters without their effect and their draws.
      debuffed = auxiliaryMonsterEffect(*object) || debuffed;
      if (debuffed) playTalentAnimation(*tower);
    } else if (isTower(*object)) {
      auxiliaryTowerEffect(*object);
    }
  }
}

void QXWarriorTalent::auxiliaryTowerEffect(QXSceneObject& tower) {
  std::int32_t buffId = 0;
  switch (type) {
    case T::WARRIOR_TALENT_TYPE_YONG_QI: buffId = BuffConst::BUFF_ID_9; break;
    case T::WARRIOR_TALENT_TYPE_KUANG_BAO: buffId = BuffConst::BUFF_ID_3; break;
    case T::WARRIOR_TALENT_TYPE_ZHI_HUI: buffId = BuffConst::BUFF_ID_12; break;
    case T::WARRIOR_TALENT_TYPE_AI_XIN: buffId = BuffConst::BUFF_ID_48; break;
    case T::WARRIOR_TALENT_TYPE_WU_WEI: buffId = BuffConst::BUFF_ID_49; break;
    case T::WARRIOR_TALENT_TYPE_ZHU_FU: buffId = BuffConst::BUFF_ID_50; break;
    default: return;
  }
  tower.addBuff(buffOn<QXBuff>(tower, buffId, warriorTaleTemplate->value_c, warriorTaleTemplate->value_b));
}

bool QXWarriorTalent::auxiliaryMonsterEffect(QXSceneObject& monster) {
  const std::int32_t b = warriorTaleTemplate->value_b;
  std::int32_t buffId = 0;
  std::int32_t effect = b;
  switch (type) {
    case T::WARRIOR_TALENT_TYPE_PO_JUN: buffId = BuffConst::BUFF_ID_51; break;
    case T::WARRIOR_TALENT_TYPE_ZHONG_CHUANG: buffId = BuffConst::BUFF_ID_52; break;
    case T::WARRIOR_TALENT_TYPE_ZHI_SHANG: buffId = BuffConst::BUFF_ID_58; break;
    case T::WARRIOR_TALENT_TYPE_TIAO_XIN: buffId = BuffConst::BUFF_ID_54; break;
    case T::WARRIOR_TALENT_TYPE_WU_YAN:
      // For this kind and YI_JIE, value_b is a percent chance per monster instead of a strength
      // (30 becomes 0.3), which is why the effect is set to 0.
      if (!QXSkillRandom::isHit(b / 100.0, "talent silence")) return false;
      buffId = BuffConst::BUFF_ID_55;
      effect = 0;
      break;
    case T::WARRIOR_TALENT_TYPE_YI_JIE:
      if (!QXSkillRandom::isHit(b / 100.0, "talent go back")) return false;
      buffId = BuffConst::BUFF_ID_56;
      effect = 0;
      break;
    default: return false;
  }
  monster.addBuff(buffOn<QXDebuff>(monster, buffId, warriorTaleTemplate->value_c, effect));
  return true;
}

// The owner must already be held by a shared pointer, or `shared_from_this` throws. The result is
// not yet on the owner: callers still set attacker or range where needed and then call `addBuff`.
template <class Buff>
std::shared_ptr<Buff> QXWarriorTalent::buffOn(QXSceneObject& owner, std::int32_t buffId, double lifeMs,
                                              std::int32_t effect) {
  auto shared = std::static_pointer_cast<QXSceneObject>(owner.shared_from_this());
  auto buff = runtime::makeRecycledShared<Buff>(buffId, userID, shared, commonBuffBitmapMovie);
  buff->effectValue = effect;
  buff->setLastTime(lifeMs);
  return buff;
}

void QXWarriorTalent::playHurtAnimation(QXSceneObject& object) {
  if (!object.activity()) return;
  // The flag, not the pointer, records the lookup, so a clip that came back null is not searched
  // for again on each hit.
  if (!hurtLooked_) {
    hurtLooked_ = true;
    hurtBitmapMovie_ = battleClip(COMMON_HURT);
  }
  playObjectEffect(object, hurtBitmapMovie_);
}

void QXWarriorTalent::playTalentAnimation(QXTower& tower) {
  ++talentAnimationRequests_;
  tower.playActiveWarriorTalentAnimation();
}
