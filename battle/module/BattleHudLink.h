#pragma once
// The link between the scene's state and the top bar of its HUD skin (the
// scene's own HUD parts are QXSceneHud's, the buttons BattleHudCommands'):
// every frame the wave and life counters show the scene's texts, the energy
// counter rolls to each new energy text (NumberRollEffect, on the battle
// clock), the
// pause group its state, the batch group its face (start now, then next wave)
// and the sell button ("btn_delete") follows the scene's selection. It only
// reads the scene's state; it is dropped with the module.
#include <memory>
#include <string>

#include "runtime/Subscription.h"

namespace runtime {
class Loop;
namespace display {
class Node;
}
}  // namespace runtime
class QXScene;

class BattleHudLink {
 public:
  BattleHudLink(runtime::Loop& loop, std::weak_ptr<QXScene> scene, runtime::display::Node& skin);

  // Copies the scene's counters into the skin (also run every frame).
  void update();

 private:
  static void drawPauseAndPlay(const QXScene& scene, runtime::display::Node* group);
  static void drawBatchControls(const QXScene& scene, runtime::display::Node* group);
  void rollFood(const QXScene& scene, runtime::display::Node* top);

  std::weak_ptr<QXScene> scene_;
  runtime::display::Node& skin_;
  std::string rolledFood_;  // the energy text the counter last rolled to
  runtime::Subscription frame_;
};
