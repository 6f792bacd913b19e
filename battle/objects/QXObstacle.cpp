/*
 * Builds a clickable one-frame figure, shows a coloured-by-frame mark beneath it and keeps the
 * scene's selection in step with it. The offsets read from the clip at construction serve both the
 * caller's placement and the mark's position. Selection passes through the current scene, which
 * may be absent, and disposal undoes what selection and the click subscription left behind.
 */
#include "battle/objects/QXObstacle.h"

#include "battle/scene/QXScene.h"
#include "core/QXSession.h"
#include "enum/KeyPointNames.h"
#include "runtime/display/BitmapView.h"

QXObstacle::QXObstacle(std::string userID) : userID_(std::move(userID)) {
  auto clip = BitmapClipManager::instance()->createByDefinition(OBSTACLE_CLASS);
  addBitmapMovie(DEFAULT_NAME, clip);
  playFrame(DEFAULT_NAME);
  playAinmation();
  // Without a clip both offsets stay 0.
  if (clip) {
    const auto gravity = clip->getPoint(KeyPointNames::POINT_NAME_GRAVITY_POINT, TYPE_NONE);
    offsetX = gravity.x;
    offsetY = gravity.y;
  }
  setMouseChildren(false);
  click_ = on(runtime::display::EventType::Click, [this](runtime::display::Event&) { select(true); });
}

QXObstacle::~QXObstacle() = default;

const runtime::display::Point& QXObstacle::getOffset() {
  offsetPoint_ = {offsetX, offsetY};
  return offsetPoint_;
}

void QXObstacle::showObstacleStandArea(bool ok) {
  // The clip is fetched on first use; if none comes back, nothing is shown and the next call tries
  // again.
  if (!obstacleCreateMark_) obstacleCreateMark_ = BitmapClipManager::instance()->createByDefinition(STAND_AREA_CLASS);
  if (!obstacleCreateMark_) return;
  if (!obstacleStandArea_) {
    obstacleStandArea_ = std::make_shared<runtime::display::BitmapView>();
    obstacleStandArea_->setSource(obstacleCreateMark_->getBitmapData(0));
    obstacleStandArea_->setMouseEnabled(false);
    addChildAt(obstacleStandArea_, 0);
    // Centres the mark on the offset point, 2 pixels lower: offset (30, 40) with a 60 by 20 mark
    // gives (0, 32).
    obstacleStandArea_->setPosition(offsetX - obstacleCreateMark_->width() / 2,
                                    offsetY - obstacleCreateMark_->height() / 2 + 2);
  }
  standAreaFrame_ = ok ? 0 : 1;
  obstacleStandArea_->setSource(obstacleCreateMark_->getBitmapData(standAreaFrame_));
  obstacleStandArea_->setVisible(true);
}

void QXObstacle::select(bool on) {
  auto& scene = QXSession::currentScene();
  // This also blocks deselecting, since it returns before the base class is told.
  if (scene && scene->startBornMonster) return;
  if (scene && userID_ == QXSession::localUserID()) {
    if (on) {
      scene->showObstacleRemoveButton(*this);
      scene->currentSelectObject = std::static_pointer_cast<QXSceneObject>(shared_from_this());
    } else {
      scene->hideObstacleRemoveButton();
    }
  }
  QXSceneObject::select(on);
  if (scene) scene->deleteBtnVisible = on;
}

void QXObstacle::dispose() {
  if (auto& scene = QXSession::currentScene()) {
    // Another object may have been selected since, so the selection is cleared only if it is still
    // this one.
    if (scene->currentSelectObject.lock().get() == this) scene->currentSelectObject.reset();
  }
  click_ = {};
  if (obstacleStandArea_) {
    removeChild(*obstacleStandArea_);
    obstacleStandArea_ = nullptr;
  }
  obstacleCreateMark_ = nullptr;
  offsetPoint_ = {};
  grid_.reset();
  QXSceneObject::dispose();
}
