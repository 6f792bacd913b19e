/*
 * Blocks a road cell from the end of the creation until the time is over. blocking_ notes that
 * this barricade set the cell's flag, so onTimeOver clears no flag set by another.
 */
#include "battle/skills/summons/QXBarricade.h"

#include "battle/scene/BattleContext.h"
#include "battle/scene/QXGrid.h"
#include "core/QXGlobaldef.h"

QXBarricade::QXBarricade(std::string user, const std::string& assetName) : QXSummons(std::move(user), assetName) {
  setLayerType(QXGlobaldef::BATTLE_CHILD_TYPE_SCENE_OBJECT);
}

bool QXBarricade::passCoolDown(std::int32_t now, double coolDownMs) {
  BattleContext* battle = BattleContext::find();
  if (!battle) return false;
  // After the reset, tick 0 counts as 10000 x 40 = 400000 ms since the last barricade, so any
  // shorter cool-down passes at once.
  if (battle->barricadeTick > now) battle->barricadeTick = RESET_TICK;
  if (static_cast<double>(now - battle->barricadeTick) * QXCellWalk::TICK_MS < coolDownMs) return false;
  battle->barricadeTick = now;
  return true;
}

void QXBarricade::endCreate() {
  const auto& cell = getBeginGrid();
  if (!cell || cell->barricade) return;
  QXSummons::endCreate();
}

void QXBarricade::onCreateComplete() {
  playStandAnimation();
  if (const auto& cell = getBeginGrid()) {
    cell->barricade = true;
    blocking_ = true;
  }
}

void QXBarricade::onTimeOver() {
  if (!blocking_) return;
  blocking_ = false;
  if (const auto& cell = getBeginGrid()) cell->barricade = false;
}
