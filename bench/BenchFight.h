#pragma once
// The start of a headless single fight for the battle benchmarks: the
// tollgate row stored for the battle, the scene made the current battle, and
// parameters of one wave of one empty row; the caller adds its own and calls init.
// `height`: of the scene's depth strips.
#include <memory>

#include "battle/module/BattleSession.h"
#include "battle/objects/BitmapClipManager.h"
#include "battle/scene/BattleContext.h"
#include "battle/scene/QXScene.h"
#include "battle/scene/QXSceneParams.h"
#include "core/QXContext.h"
#include "core/QXCoreServices.h"
#include "core/QXProxyTimerManager.h"
#include "runtime/Loop.h"
#include "runtime/assets/ClassSpace.h"
#include "security/QXRandomSeed.h"
#include "templates/QXTollgateMonsterTemplate.h"
#include "templates/QXTollgateTemplate.h"

namespace benchfight {

inline std::shared_ptr<QXScene> openSingleFight(const std::shared_ptr<QXTollgateTemplate>& tollgate,
                                                QXScene::Params& params, double height = 1400) {
  tollgate->type = BattleSession::FIGHT_TYPE_SINGLE;
  tollgate->life = 10;
  BattleSession::setTollgateTemplate(tollgate);
  auto scene = QXScene::create(std::make_shared<QXRandomSeed>(0.5), height);
  params.tollgateTemplate = tollgate;
  auto row = std::make_shared<QXTollgateMonsterTemplate>();
  row->batch_num = 1;
  params.monsterBornTemplates = {row};
  return scene;
}

// What a headless battle on the battle clock stands on: the loop on a manual
// clock, the game context, the class space of its art and its scene, which
// the end disposes (closing its battle context) before the clocks, as one
// event of the loop.
struct HeadlessBattle {
  HeadlessBattle() {
    QXProxyTimerManager::init(loop);
    QXCoreServices::installLoop(&loop);
  }
  ~HeadlessBattle() {
    loop.dispatch("end of the battle", [this] {
      scene->dispose();
      BattleContext::close();
      scene.reset();
    });
    BitmapClipManager::instance()->dispose();
  }
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  runtime::ManualClock clock;
  runtime::Loop loop{clock};
  QXContext context;
  QXContext::Scope scope{context};
  runtime::assets::ClassSpace space;
  std::shared_ptr<QXScene> scene;
};

}  // namespace benchfight
