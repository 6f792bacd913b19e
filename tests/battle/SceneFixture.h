#pragma once
// A built scene on the manual battle clock: a tollgate row of the fight type
// a case names, its born rows, init with the pre-fight wait, the loop
// installed; `runTo` steps the loop until the battle clock shows a tick.
#include <functional>
#include <memory>
#include <string>

#include "battle/module/BattleSession.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneParams.h"
#include "core/QXCoreServices.h"
#include "core/QXSession.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"
#include "tests/battle/AnimationFixture.h"
#include "tests/support/FunctionTask.h"

namespace battletest {

class SceneFixture : public AnimationFixture {
 protected:
  SceneFixture() { QXCoreServices::installLoop(&loop_); }
  ~SceneFixture() override {
    if (scene) scene->dispose();
    BattleContext::close();
  }

  static BattleData::BornRow bornRow(int batchNum, int waitTime = 0, int beginFood = 0) {
    auto row = std::make_shared<QXTollgateMonsterTemplate>();
    row->id = "row" + std::to_string(batchNum);
    row->batch_num = batchNum;
    row->wait_time = waitTime;
    row->begin_food = beginFood;
    return row;
  }

  void build(double delay, int type = BattleSession::FIGHT_TYPE_SINGLE, int life = 5) {
    tollgate = std::make_shared<QXTollgateTemplate>();
    tollgate->type = type;
    tollgate->life = life;
    tollgate->obstacle_num = 3;
    if (shapeTollgate) shapeTollgate(*tollgate);
    BattleSession::setTollgateTemplate(tollgate);
    scene = QXScene::create(std::make_shared<QXRandomSeed>(12345));
    params.tollgateTemplate = tollgate;
    if (params.monsterBornTemplates.empty()) params.monsterBornTemplates = {bornRow(1), bornRow(2, 8600)};
    params.battleBeginDelay = delay;
    scene->init(params);
  }

  static int tick() { return battleClock().getCurrentTick(); }
  void runTo(int t) {
    while (battleClock().getCurrentTick() < t) loop_.advance(40);
  }

  std::shared_ptr<QXTollgateTemplate> tollgate;
  QXScene::Params params;
  std::function<void(QXTollgateTemplate&)> shapeTollgate;
  std::shared_ptr<QXScene> scene;
};

using ProbeTask = testsupport::FunctionTask;

}  // namespace battletest
