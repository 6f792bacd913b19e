#pragma once
// What the battle module is given in the running program: the asset chain's
// services over the application's files, the formula module, the asset class
// loader, the clip cache and the sounds; the participants from the manager
// registry; and the entry application's part (loading screen, the way back to
// the main scene when a battle cannot start, the end of a battle).
#include <memory>

#include "battle/module/QXBattle.h"

class Main;

namespace runtime {
class Loop;
}

class BattleModuleServices {
 public:
  // The chain's services on this loop (every completion is a later event).
  static BattleAssetsLoader::Services assets(runtime::Loop& loop);
  static QXBattle::Services make(const std::shared_ptr<Main>& main, runtime::Loop& loop);
};
