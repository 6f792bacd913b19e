/*
 * Walks the clip tree once, in the constructor, into a flat list of players; lookup, play and stop
 * then run over that list, so a clip added to the tree later gets no player.
 */
#include "battle/objects/QXClipGroupPlayer.h"

QXClipGroupPlayer::QXClipGroupPlayer(const std::shared_ptr<runtime::display::Clip>& root) {
  if (root) wrap(*root);
}

void QXClipGroupPlayer::wrap(const runtime::display::Clip& parent) {
  const auto children = parent.children();  // a snapshot: players stop clips as they go
  for (const auto& child : children) {
    auto clip = std::dynamic_pointer_cast<runtime::display::Clip>(child);
    if (!clip) continue;
    players_.push_back(std::make_unique<QXClipPlayer>(clip));
    wrap(*clip);
  }
}

QXClipPlayer* QXClipGroupPlayer::getChildByName(std::string_view name) const {
  for (const auto& p : players_)
    if (p->name() == name) return p.get();
  return nullptr;
}

void QXClipGroupPlayer::play(bool once) {
  // A player already running ignores the call, its once flag included.
  for (const auto& p : players_) p->playFromLast(once);
}

void QXClipGroupPlayer::stop() {
  for (const auto& p : players_) p->stop();
}
