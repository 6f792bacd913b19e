#pragma once
// Wraps every nested vector clip of a root clip in its own QXClipPlayer (on
// the battle clock), depth first with parents before their children, so a
// whole skin can be played, stopped and reached by instance name. The root
// itself is not wrapped; children that are not clips are skipped with
// everything below them.
#include <memory>
#include <string_view>
#include <vector>

#include "battle/objects/QXClipPlayer.h"

class QXClipGroupPlayer {
 public:
  explicit QXClipGroupPlayer(const std::shared_ptr<runtime::display::Clip>& root);

  std::size_t childLength() const { return players_.size(); }
  // The first wrapped player in walk order whose clip has the name, or null.
  QXClipPlayer* getChildByName(std::string_view name) const;
  // Every wrapped player goes on from its own stored frame.
  void play(bool once = false);
  void stop();

 private:
  void wrap(const runtime::display::Clip& parent);
  std::vector<std::unique_ptr<QXClipPlayer>> players_;
};
