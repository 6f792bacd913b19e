// The two warrior skills that put towers on the map: the copy (type 23), for
// which the caster steps off the map while a copy of another warrior of its
// player fights in its place, and the summoned warrior (type 16).
//
// The copy's candidates are the player's distinct warrior ids but the
// caster's own, in the battle warrior manager's order; one draw of the
// fight's generator picks one, and its quality picks the bonus. The skill
// holds the timer that brings the caster back, and the scene keeps the
// skill until then (or until it goes).
#include <algorithm>
#include <cmath>

#include "battle/module/QXBattleWarriorInfoManager.h"
#include "battle/objects/QXBattleWarriorInfo.h"
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/MapData.h"
#include "battle/scene/QXGrid.h"
#include "battle/scene/QXScene.h"
#include "battle/skills/QXSkillInfo.h"
#include "battle/skills/QXSkillRandom.h"
#include "battle/skills/QXWarriorSkill.h"
#include "core/LOGGER.h"
#include "core/QXProxyTimer.h"
#include "core/QXProxyTimerManager.h"
#include "core/QXSession.h"
#include "runtime/numbers.h"
#include "templates/QXTemplateDataManager.h"
#include "templates/QXWarriorTemplate.h"
#include "templates/RegistryLookup.h"

using runtime::cutInt32;

namespace {
// The copy's bonus in percent by the chosen warrior's quality (red and unknown: none).
double qualityBonus(std::int32_t quality, const QXSkillInfo& v) {
  switch (quality) {
    case 1: return v.value_b;
    case 2: return v.value_c;
    case 3: return v.value_d;
    case 4:
    case 5: return v.value_e;
    default: return 0;
  }
}

// Hands the selection from one tower to the other.
void passSelection(QXScene& scene, QXTower& from, QXTower& to) {
  if (!from.isSelect()) return;
  from.select(false);
  to.select(true);
  scene.setSelectSceneObject(&to);
}
}  // namespace

std::shared_ptr<QXBattleWarriorInfo> QXWarriorSkill::getCopyTowerBattleWarriorInfo() {
  const auto tower = liveTower();
  const auto& scene = QXSession::currentScene();
  const auto& records = scene ? scene->battleWarriorInfos() : nullptr;
  const auto& own = tower ? tower->getBattleWarriorInfo() : nullptr;
  if (!own || !records || !skillInfo_) return nullptr;
  const auto ids = records->getWarriorIDListExceptWarriorID(tower->getUserID(), own->warriorID());
  if (ids.empty()) return nullptr;
  const double r = QXSkillRandom::rand("copy tower");
  const auto index = std::min<std::size_t>(ids.size() - 1, static_cast<std::size_t>(std::max(
                                                                0, cutInt32(static_cast<double>(ids.size()) * r))));
  const auto row = tables::lookup(&QXTemplateDataManager::warriorLoader, ids[index]);
  auto record = std::make_shared<QXBattleWarriorInfo>();
  record->setLvl(own->lvl());
  record->setEquipList(own->sharedEquipList());
  record->setWarriorID(ids[index]);
  record->setIsCopy(true);
  record->setCopyTowerAdd(cutInt32(qualityBonus(row ? row->quality.getValue() : 0, *skillInfo_)));
  return record;
}

void QXWarriorSkill::copyTower(QXTower& tower) {
  playSkillAnimation();
  const auto record = getCopyTowerBattleWarriorInfo();
  const auto& scene = QXSession::currentScene();
  if (!record || !scene) return;
  auto& clock = QXProxyTimerManager::defaultInstance();
  scene->removeSceneObject(tower);
  clock.removeTask(tower);
  const auto copy = scene->createTower(tower.getUserID(), tower.getCurrentGrid(), record);
  copy->createTowerOk();
  copy->setStarLevel(tower.getCurrentStarLevel());
  copy->changeAttack();  // at the caster's star level, not the new tower's first
  copy->setWaitAnimationType(tower.getWaitAnimationType());
  scene->addSceneObject(copy);
  tower.setCopyTower(copy);
  passSelection(*scene, tower, *copy);

  const int ticks = std::max(1, cutInt32(std::ceil(skillInfo_->value_a * 25 / 1000)));
  copyTimer_ = std::make_unique<QXProxyTimer>(clock, ticks, 1);
  std::weak_ptr<QXSkill> self = weak_from_this();
  copyTimer_->setOnTimer([self](QXProxyTimer&) {
    if (auto skill = std::static_pointer_cast<QXWarriorSkill>(self.lock())) skill->onCopyTowerTimer();
  });
  copyTimer_->start();
  scene->keepUntilDispose(shared_from_this());
}

void QXWarriorSkill::onCopyTowerTimer() {
  if (copyTimer_) copyTimer_->stop();
  const auto tower = tower_.lock();
  const auto& scene = QXSession::currentScene();
  // A sold caster took its copy with it.
  if (!tower || !tower->activity() || !scene) return;
  auto& clock = QXProxyTimerManager::defaultInstance();
  if (const auto copy = tower->getCopyTower()) {
    scene->removeSceneObject(*copy);
    clock.removeTask(*copy);
    passSelection(*scene, *copy, *tower);
    copy->dispose();
    scene->keepUntilDispose(copy);  // its bullets in flight still read it
  }
  scene->addSceneObject(tower);
  clock.addTask(*tower);
  tower->setCopyTower(nullptr);
}

void QXWarriorSkill::summonWarrior(QXTower& tower) {
  const auto monster = getMonster();
  const auto& scene = QXSession::currentScene();
  const QXGrid* at = monster ? monster->getCurrentGrid() : nullptr;
  MapData* map = scene ? scene->battleMapData() : nullptr;
  if (!at || !map || !skillInfo_) {
    LOGGER_WARN("[QXWarriorSkill.summonWarrior]the target stands on no cell");
    return;
  }
  const QXSkillInfo& v = *skillInfo_;
  scene->addTowerBySkill(tower.getUserID(), map->getGridAt(at->rowIndex, at->colIndex), cutInt32(v.value_a),
                         cutInt32(v.value_b), v.value_c, 1);
}
