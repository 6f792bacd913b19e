// The props of two stages that let the player fight back against boss
// skills by hand: tollgate 1's well and tollgate 6002's wake-up control.
#include "battle/scene/QXScene.h"
#include "battle/skills/QXWakeUpTower.h"
#include "battle/skills/QXWell.h"
#include "templates/QXTollgateTemplate.h"

namespace {
constexpr std::int32_t WELL_TOLLGATE = 1;
constexpr std::int32_t WELL_ROW = 4, WELL_COL = 7;
constexpr std::int32_t WAKE_UP_TOLLGATE = 6002;
}  // namespace

void QXScene::makeStageProps() {
  const QXTollgateTemplate* tollgate = sceneData_.currentTollgateTemplate.get();
  if (tollgate == nullptr) return;
  // A boss fight on tollgate 1 gets the one well too (the table makes tollgate 1 a plain fight).
  if (tollgate->tollgate_id == WELL_TOLLGATE) {
    well_ = std::make_shared<QXWell>(WELL_ROW, WELL_COL, "scene_summons_20066");
    well_->endCreate();
  }
  if (isBossFight() && tollgate->tollgate_id == WAKE_UP_TOLLGATE)
    wakeUpTower_ = QXWakeUpTower::make(*this, "mouse_20068");
}
