#include "battle/scene/QXScene.h"

#include <set>

#include "battle/objects/QXMonster.h"
#include "battle/objects/QXObstacle.h"
#include "battle/objects/QXSceneObject.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "battle/skills/QXPrincessHaloSkill.h"

using runtime::display::Node;

namespace {
QXSceneObjectContainer::ObjectHooks sceneObjectHooks() {
  return {[](const Node& node) {
            auto* object = dynamic_cast<QXSceneObject*>(const_cast<Node*>(&node));
            return object ? object->getGravityPoint(true).y : node.y();
          },
          [](Node& node) {
            if (auto* object = dynamic_cast<QXSceneObject*>(&node)) object->dispose();
          }};
}
}  // namespace

QXScene::QXScene(double height)
    : below_(std::make_shared<runtime::display::Group>()),
      container_(std::make_shared<QXSceneObjectContainer>(height, QXSceneObjectContainer::DEFAULT_LONGITUDE,
                                                          sceneObjectHooks())),
      above_(std::make_shared<runtime::display::Group>()) {
  for (const auto& layer : {below_, above_}) {
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
  }
  addChild(below_);
  addChild(container_);
  addChild(above_);
}

// Ending objects is dispose's work, run by the battle while it still lives;
// a scene dropped without it only frees them.
QXScene::~QXScene() = default;

void QXScene::addSceneObject(const std::shared_ptr<QXSceneObject>& object, double y) {
  if (!disposed_) container_->add(object, y);
}

void QXScene::removeSceneObject(const QXSceneObject& object) {
  if (!disposed_) container_->remove(object);
}

void QXScene::setSelectSceneObject(QXSceneObject* object) {
  selected_ = object ? std::static_pointer_cast<QXSceneObject>(object->shared_from_this())
                     : std::shared_ptr<QXSceneObject>();
}

void QXScene::unSelectSceneObject() {
  if (auto object = selected_.lock()) object->select(false);
  selected_.reset();
}

void QXScene::showObstacleRemoveButton(QXObstacle& /*obstacle*/) { removeButtonShown_ = true; }
void QXScene::hideObstacleRemoveButton() { removeButtonShown_ = false; }

double QXScene::getPrincessHaloSkillAdd(std::string_view userID, std::int32_t haloKind) const {
  return QXPrincessHaloSkill::getPrincessHaloSkillAdd(userID, haloKind);
}
double QXScene::getPrincessHaloSkillMonsterSpeedAdd() const {
  return QXPrincessHaloSkill::getPrincessHaloSkillMonsterSpeedAdd();
}
double QXScene::getPrincessHaloSkillMonsterDefencePercentEffect() const {
  return QXPrincessHaloSkill::getPrincessHaloSkillMonsterDefencePercentEffect();
}

void QXScene::dispose() {
  if (disposed_) return;
  disposed_ = true;
  container_->dispose();  // the filed objects, strip by strip
  std::set<const QXSceneObject*> done;
  auto end = [&](QXSceneObject& object) {
    if (done.insert(&object).second) object.dispose();  // once: dispose is idempotent
  };
  for (const auto& tower : towerList_) end(*tower);
  for (const auto& monster : monsterList_) end(*monster);
  towerList_.clear();
  monsterList_.clear();
  selected_.reset();
  currentSelectObject.reset();
}
