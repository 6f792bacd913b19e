// Beam shots: drawing only. The damage of a beam tower's shot is its own;
// the lines are laid again every fight tick from the towers' cached beams.
#include "battle/objects/QXMonster.h"
#include "battle/objects/QXShootLine.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXScene.h"

void QXScene::drawTowerShootLine(int tick) {
  while (shootLines_->numChildren() > 0) shootLines_->removeChildAt(0);
  for (const auto& tower : towerList_) {
    if (!tower || !tower->activity() || !tower->isCreateTowerComplete()) continue;
    // A copy tower shoots in its original's place while it lives.
    QXTower* drawing = tower.get();
    if (const auto& copy = tower->getCopyTower(); copy && copy->activity()) drawing = copy.get();
    if (drawing->skillShoot()) continue;
    const auto line = drawing->createShootLine();
    if (!line) continue;
    const auto aim = drawing->getCurrentAimMonster();
    if (!aim || !aim->activity()) continue;
    const auto from = drawing->getShootPoint();
    if (!from) continue;
    shootLines_->addChild(line);
    line->lineTo(*from, aim->getCenterPoint(true));
    line->update(tick);
  }
}
