#pragma once
// The battle scene: the display of one battle and the owner of its objects.
// This is the part the battle objects and the targeting helpers stand on:
// the tower and monster lists (in the order every client keeps alike), the
// depth strips, the layers above and below the objects, the selection and
// the obstacle controls. The scene's own flow (spawning, operations, the
// battle clock's task) grows on top of it.
//
// Lifetimes: the scene holds its objects; `dispose` disposes the depth strips
// with their objects, then every tower and monster still listed (each once),
// and empties the lists. Selection is held weakly.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/Group.h"

class QXMonster;
class QXObstacle;
class QXSceneObject;
class QXSceneObjectContainer;
class QXTower;

class QXScene : public runtime::display::Group {
 public:
  explicit QXScene(double height = 1400);
  ~QXScene() override;

  std::vector<std::shared_ptr<QXTower>>& towerList() { return towerList_; }
  std::vector<std::shared_ptr<QXMonster>>& monsterList() { return monsterList_; }
  // Read only: objects are filed through addSceneObject, so every object in
  // a strip is a scene object (the targeting helpers rely on it).
  const QXSceneObjectContainer& sceneObjectContainer() const { return *container_; }

  // Files the object into the strip of y (of its gravity point when y is 0).
  void addSceneObject(const std::shared_ptr<QXSceneObject>& object, double y = 0);
  void removeSceneObject(const QXSceneObject& object);
  void addChildAboveObject(std::shared_ptr<runtime::display::Node> child) { above_->addChild(std::move(child)); }
  void addChildBelowObject(std::shared_ptr<runtime::display::Node> child) { below_->addChild(std::move(child)); }
  runtime::display::Group& aboveObjectLayer() { return *above_; }
  runtime::display::Group& belowObjectLayer() { return *below_; }

  void setSelectSceneObject(QXSceneObject* object);
  // Deselects the last selected object, when it is still there.
  void unSelectSceneObject();

  std::weak_ptr<QXSceneObject> currentSelectObject;
  bool deleteBtnVisible = false;
  bool startBornMonster = false;

  // The remove button over an obstacle (shown for its owner only).
  void showObstacleRemoveButton(QXObstacle& obstacle);
  void hideObstacleRemoveButton();
  bool obstacleRemoveButtonVisible() const { return removeButtonShown_; }

  // Princess halos (QXPrincessHaloSkill): one participant's, and the
  // largest over the fight of monster slowing and monster armour.
  double getPrincessHaloSkillAdd(std::string_view userID, std::int32_t haloKind) const;
  double getPrincessHaloSkillMonsterSpeedAdd() const;
  double getPrincessHaloSkillMonsterDefencePercentEffect() const;

  void dispose();

 private:
  std::shared_ptr<runtime::display::Group> below_;
  std::shared_ptr<QXSceneObjectContainer> container_;
  std::shared_ptr<runtime::display::Group> above_;
  std::vector<std::shared_ptr<QXTower>> towerList_;
  std::vector<std::shared_ptr<QXMonster>> monsterList_;
  std::weak_ptr<QXSceneObject> selected_;
  bool removeButtonShown_ = false;
  bool disposed_ = false;
};
