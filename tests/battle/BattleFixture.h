#pragma once
// An open battle on the animation fixture: a scene with its depth strips as
// QXSession::currentScene, a seeded fight generator, the loop installed for
// releases at the end of an event. The battle is closed after each case.
#include <memory>

#include "battle/objects/QXMonster.h"
#include "battle/objects/QXTower.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneObjectContainer.h"
#include "core/QXCoreServices.h"
#include "security/QXRandomSeed.h"
#include "tests/battle/AnimationFixture.h"

namespace battletest {

// A monster whose road progress and HP a case sets.
class TestMonster final : public QXMonster {
 public:
  explicit TestMonster(std::shared_ptr<const QXMonsterTemplate> row = nullptr) : QXMonster(std::move(row)) {}
  void set(double hp, double moved, double left) {
    currentHP_ = hp;
    moveDestance_ = moved;
    lastRoadDestance_ = left;
  }
};

class BattleFixture : public AnimationFixture {
 protected:
  BattleFixture() {
    QXCoreServices::installLoop(&loop_);
    battle_ = &BattleContext::open(scene, seed);
  }
  ~BattleFixture() override {
    BattleContext::close();
    scene->dispose();
  }

  int tick() const { return battleClock().getCurrentTick(); }

  std::shared_ptr<QXScene> scene = std::make_shared<QXScene>();
  std::shared_ptr<QXRandomSeed> seed = std::make_shared<QXRandomSeed>(12345);
  BattleContext* battle_ = nullptr;
};

}  // namespace battletest
