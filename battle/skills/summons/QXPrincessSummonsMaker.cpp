/*
 * Turns a princess passive skill into the object it summons, choosing by the skill's type. The
 * four numbers of the skill info mean something different in each branch, so a value must be read
 * together with the setter it goes to. Most branches first find a map cell and give up silently
 * without one, then configure the object and start it with endCreate. The knives and the tornado
 * start through calls of their own. The catnip branch alone keeps state between calls, a last-cast
 * tick on the battle context.
 */
#include "battle/skills/summons/QXPrincessSummonsMaker.h"

#include "battle/objects/QXMonster.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXPrincessPassiveSkill.h"
#include "battle/skills/QXSkillInfo.h"
#include "battle/skills/summons/QXCatlitter.h"
#include "battle/skills/summons/QXCatnip.h"
#include "battle/skills/summons/QXCombustionBomb.h"
#include "battle/skills/summons/QXCycleFlyingKnives.h"
#include "battle/skills/summons/QXScrollBoll.h"
#include "battle/skills/summons/QXTornado.h"
#include "battle/skills/summons/QXWhirlpool.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/numbers.h"

using runtime::cutInt32;
using P = QXPrincessPassiveSkill;

namespace {

// Stands for a cast long past: at tick 0 it lies 10000 ticks of 40 ms back, so a cooldown of up to
// 400000 ms passes.
constexpr std::int32_t CATNIP_RESET_TICK = -10000;
constexpr std::int32_t LITTER_SPEED = 300;
constexpr std::int32_t BALL_SPEED_PER_VALUE = 26;

// The scene map's own cell the monster walks to, or null.
std::shared_ptr<QXGrid> cellOf(const QXMonster* monster) {
  // The monster only gives a raw pointer to its cell, so the shared one is fetched from the map by
  // row and column.
  const auto& scene = QXSession::currentScene();
  const MapData* map = scene ? scene->battleMapData() : nullptr;
  const QXGrid* cell = monster ? monster->getCurrentGrid() : nullptr;
  return map && cell ? map->getGridAt(cell->rowIndex, cell->colIndex) : nullptr;
}

std::string assetOf(const QXPrincessPassiveSkill& skill) {
  return QXPrincessSkill::PRINCESS_SKILL_SOURCE_NAME + std::to_string(skill.assetsID);
}

// Checks and books in one call: a pass stores the current tick and so starts the next cooldown,
// while a refusal leaves the stored tick of the last cast alone.
bool catnipCoolDownPasses(double coolDownMs) {
  BattleContext* battle = BattleContext::find();
  if (!battle) return false;
  const std::int32_t now = QXProxyTimerManager::defaultInstance().getCurrentTick();
  // A stored tick ahead of the clock cannot be an earlier cast on it, and would otherwise block
  // the skill until the clock caught up.
  if (battle->catnipTick > now) battle->catnipTick = CATNIP_RESET_TICK;
  // For a cast at tick 100 and a cooldown of 1000 ms, tick 124 gives 960 and is refused, while
  // tick 125 gives 1000 and passes.
  if (static_cast<double>(now - battle->catnipTick) * QXCellWalk::TICK_MS < coolDownMs) return false;
  battle->catnipTick = now;
  return true;
}

// Puts a walker on the target's road at the target's present index; both callers do this before
// endCreate.
template <class Walker>
void startOnRoad(Walker& walker, const QXMonster& target) {
  walker.setRoadPath(target.getRoadPath());
  walker.setRoadIndex(target.getCurrentRoadPathIndex());
}

}  // namespace

namespace QXPrincessSummonsMaker {

void summon(const std::shared_ptr<QXPrincessPassiveSkill>& skill, const std::shared_ptr<QXMonster>& target) {
  if (!skill || !skill->skillInfo) return;
  const QXSkillInfo& v = *skill->skillInfo;
  const auto attacker = skill->sharedAttacker();
  // Only some branches ask for an active target; the others need just its cell, the monster
  // itself, or no target at all.
  const bool live = target && target->activity();
  switch (skill->type) {
    case P::PRINCESS_SKILL_TYPE_RANSHAODAN: {
      // An inactive target will do here, as long as it still has a cell on the map.
      auto cell = cellOf(target.get());
      if (!cell) return;
      auto bomb = std::make_shared<QXCombustionBomb>(skill->userID, assetOf(*skill));
      bomb->setLastTime(cutInt32(v.value_b));
      bomb->setBeginGrid(std::move(cell));
      bomb->setRange(cutInt32(v.value_c));
      bomb->setAttack(cutInt32(v.value_a));
      bomb->setAttacker(attacker);
      // Starts the bomb, so it follows all the setters; the other branches that use endCreate keep
      // the same order.
      bomb->endCreate();
      return;
    }
    case P::PRINCESS_SKILL_TYPE_LIANHUANFEIDAO: {
      if (!target) return;
      const auto& scene = QXSession::currentScene();
      auto knives = std::make_shared<QXCycleFlyingKnives>(skill->userID, attacker, cutInt32(v.value_c),
                                                          cutInt32(v.value_a), cutInt32(v.value_b),
                                                          scene ? scene->towerBattle() : nullptr);
      knives->setAssetsID(skill->assetsID);
      knives->setBulletSource(QXPrincessSkill::PRINCESS_SKILL_SOURCE_NAME);
      knives->active(*target);
      return;
    }
    case P::PRINCESS_SKILL_TYPE_SAOZHOUXUANFENG:
      // The values go in as a, c, b, d, not in alphabetical order.
      if (live)
        QXTornado::addTornado(attacker, assetOf(*skill), cellOf(target.get()), cutInt32(v.value_a),
                              cutInt32(v.value_c), cutInt32(v.value_b), cutInt32(v.value_d));
      return;
    case P::PRINCESS_SKILL_TYPE_JIANSUPAOMO: {
      auto cell = live ? cellOf(target.get()) : nullptr;
      if (!cell) return;
      auto foam = std::make_shared<QXWhirlpool>(skill->userID, assetOf(*skill));
      foam->setBeginGrid(std::move(cell));
      foam->setRange(cutInt32(v.value_a));
      foam->setMonsterSpeedEffect(cutInt32(v.value_b));
      foam->setLastTime(cutInt32(v.value_c));
      foam->setAttacker(attacker);
      foam->endCreate();
      return;
    }
    case P::PRINCESS_SKILL_TYPE_ZHENZHUTANZHU: {
      auto cell = live ? cellOf(target.get()) : nullptr;
      if (!cell) return;
      auto ball = std::make_shared<QXScrollBoll>(skill->userID, assetOf(*skill));
      ball->setBeginGrid(std::move(cell));
      // Multiplying before the cut keeps fractions: 2.3 gives 59.8 and then 59, where cutting
      // first would give 52.
      ball->setMoveSpeed(cutInt32(BALL_SPEED_PER_VALUE * v.value_c));
      ball->setLastTime(cutInt32(v.value_b));
      ball->setAttack(cutInt32(v.value_a));
      ball->setRange(cutInt32(v.value_d));
      startOnRoad(*ball, *target);
      ball->setAttacker(attacker);
      ball->endCreate();
      return;
    }
    case P::PRINCESS_SKILL_TYPE_MAO_CAO: {
      const auto& scene = QXSession::currentScene();
      const MapData* map = scene ? scene->battleMapData() : nullptr;
      const auto& tollgate = scene ? scene->battleSceneData().currentTollgateTemplate : nullptr;
      auto cell = map && tollgate ? map->getCenterGrid(*tollgate) : nullptr;
      // The cell is tested first so that a map without a centre cell does not use up the cooldown.
      // The target plays no part in this branch.
      if (!cell || !catnipCoolDownPasses(v.value_b)) return;
      auto catnip = std::make_shared<QXCatnip>(skill->userID, assetOf(*skill));
      catnip->setBeginGrid(std::move(cell));
      catnip->setLastTime(cutInt32(v.value_a));
      catnip->setAttacker(attacker);
      catnip->endCreate();
      return;
    }
    case P::PRINCESS_SKILL_TYPE_MAO_SHA: {
      auto cell = cellOf(target.get());
      if (!cell) return;
      auto litter = std::make_shared<QXCatlitter>(skill->userID, assetOf(*skill));
      litter->setBeginGrid(std::move(cell));
      litter->setMoveSpeed(LITTER_SPEED);
      litter->setLastTime(cutInt32(v.value_c));
      litter->attack = cutInt32(v.value_a);
      litter->speedEffectValue = cutInt32(v.value_b);
      // value_c serves twice, here and as the litter's own last time, so changing it moves both.
      litter->speedEffectListTime = cutInt32(v.value_c);
      litter->range = cutInt32(v.value_d);
      startOnRoad(*litter, *target);
      litter->setAttacker(attacker);
      litter->endCreate();
      return;
    }
    default:
      return;
  }
}

}  // namespace QXPrincessSummonsMaker
