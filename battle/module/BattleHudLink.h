#pragma once
// The least link between the scene and the top bar of its HUD skin until the
// module's control bar and click handler exist (the scene's own HUD parts are
// QXSceneHud's): every frame the wave, energy and life counters show the
// scene's texts, and a click on the wave controls ("mc_batchControlGroup") is
// the player's start-now command, which also hides the tutorial's overlay. It only reads the scene's state and asks
// the scene for the command; it is dropped with the module.
#include <memory>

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
  std::weak_ptr<QXScene> scene_;
  runtime::display::Node& skin_;
  runtime::Subscription frame_;
  runtime::Subscription click_;
};
