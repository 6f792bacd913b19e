// The local player's energy: the one way it changes, what is shown, and the
// energy of a kill.
#include "battle/module/QXFightData.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "core/QXGlobaldef.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneHud.h"
#include "core/QXSession.h"
#include "enum/TreeAdditionType.h"
#include "runtime/Log.h"
#include "runtime/numbers.h"

// The local player's energy is kept as a double in sceneData_.fightPowerData, cut to an int32 when
// read and changed through addFightPower, which then refreshes the display with updateFood.
// killEnergy only works out what a kill is worth and returns it, so crediting it is left to the
// caller. Its two bonuses come from different places: the tower's own warrior record, and the
// fight data of the player who owns the tower.
std::int32_t QXScene::fightPower() const { return runtime::cutInt32(sceneData_.fightPowerData.getValue()); }

// A negative change spends energy. With 30 stored, a change of -50 gives -20, which is logged and
// stored as 0.
void QXScene::addFightPower(std::int32_t change) {
  double next = sceneData_.fightPowerData.getValue() + change;
  if (next < 0) {
    // Placements are tested against the energy shown, so this is a fault elsewhere: logged, held at 0.
    runtime::trace(runtime::LogLevel::Warn, "[QXScene.addFightPower] energy below 0: " + std::to_string(next));
    next = 0;
  }
  sceneData_.fightPowerData.setValue(next);
  if (change > 0) powerAnimationPlaying = true;
  updateFood();
}

void QXScene::updateFood() {
  foodText = std::to_string(shownFood());
  if (hooks.enabledTowerList) hooks.enabledTowerList();
  hud().updateTowerStarLevelUpButton();
  if (shownFood() < sceneData_.minCreateTowerFood) playStartImmediateAnimation();
}

std::int32_t QXScene::killEnergy(QXMonster& monster, QXTower* tower) {
  const std::int32_t drop = monster.getDropFood();
  // Without an active tower the plain drop is returned and the formula is not run.
  if (!tower || !tower->activity()) return drop;
  return runtime::cutInt32(formula("battle_energy_gain", {{"base_energy", drop},
                                                          {"soul_energy_gain_effect", towerSoulEnergyGain(*tower)},
                                                          {"tree_energy_get", towerTreeEnergyGet(*tower)}}));
}

std::shared_ptr<QXFightData> QXScene::fightDataOf(const std::string& userID) const {
  const std::string local = QXSession::localUserID().value_or("");
  for (const auto& data : sceneData_.fightDataList) {
    // An empty ID on either side stands for the local player: if that is "7", an entry without an
    // ID is found by both "" and "7".
    const std::string id = data && data->userID && !data->userID->empty() ? *data->userID : local;
    if (data && id == (userID.empty() ? local : userID)) return data;
  }
  return nullptr;
}

double QXScene::towerTreeEnergyGet(const QXTower& tower) const {
  const auto data = fightDataOf(tower.userID());
  return data ? data->getTruthTreeBattleAddValue(TreeAdditionType::TREE_ENERGY_ADD) : 0;
}

double QXScene::towerSoulEnergyGain(const QXTower& tower) const {
  const auto& record = tower.getBattleWarriorInfo();
  return record ? record->getSoulEffectValue(QXGlobaldef::BATTLE_ENERGY_GAIN) : 0;
}
