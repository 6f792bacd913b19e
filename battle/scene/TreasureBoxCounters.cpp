/*
 * Binds to the box display of the HUD skin, writes the kill counts into it and plays one effect at
 * a time. setBattleUI has to find the box first; until then, or after a fight that is not random,
 * box_ is null and refresh does nothing. Skin parts that are absent are passed over.
 */
#include "battle/scene/TreasureBoxCounters.h"

#include <string>

#include "battle/objects/QXMonster.h"
#include "battle/scene/QXScene.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/Group.h"
#include "runtime/display/TextBox.h"

namespace {

using runtime::display::Clip;
using runtime::display::Group;

constexpr const char* kStart = "frame_start";

// The counter of a box kind: gold first, as the skin lays them out.
int indexOf(int kind) {
  switch (kind) {
    case QXMonster::GOLD: return 0;
    case QXMonster::SILVER: return 1;
    case QXMonster::COPPER: return 2;
    default: return -1;
  }
}

}  // namespace

TreasureBoxCounters::Counts TreasureBoxCounters::Counts::of(const QXScene& scene) {
  return {scene.goldMonsterDead, scene.silverMonsterDead, scene.copperMonsterDead};
}

// Drops the watches and the old box before looking at the new skin, so an early return leaves
// nothing bound to the previous one.
void TreasureBoxCounters::setBattleUI(Group& ui, bool randomFight, const Counts& counts) {
  for (auto& watch : effectWatch_) watch.reset();
  box_.reset();
  runtime::display::Node* node = ui.childByName("mc_jew_box");
  Group* box = node ? node->asGroup() : nullptr;
  if (box == nullptr) return;
  if (!randomFight) {
    ui.removeChild(*box);
    return;
  }
  // Shares ownership of the box, so it stays alive here even if the skin lets it go.
  box_ = std::static_pointer_cast<Group>(box->shared_from_this());
  box_->setVisible(true);
  writeCounts(counts);
  for (int i = 0; i < 3; ++i) stopEffect(i);
}

void TreasureBoxCounters::refresh(int kind, const Counts& counts) {
  if (!box_) return;
  writeCounts(counts);
  const int shown = indexOf(kind);
  if (shown < 0) return;
  // Only the other effects are stopped; a second kill of the same kind restarts its effect from
  // the beginning.
  for (int i = 0; i < 3; ++i)
    if (i != shown) stopEffect(i);
  Clip* clip = effect(shown);
  if (clip == nullptr) return;
  clip->setVisible(true);
  // Falls back to the first frame when the clip lacks the label.
  if (!clip->gotoAndPlay(kStart)) clip->gotoAndPlay(1);
  // Storing the subscription replaces the previous watch of this counter. On the last frame, say
  // 20 of 20, the effect is stopped and hidden.
  effectWatch_[static_cast<std::size_t>(shown)] =
      clip->on(runtime::display::EventType::EnterFrame, [this, shown, clip](auto&) {
        if (clip->currentFrame() < clip->totalFrames()) return;
        stopEffect(shown);
      });
}

Group* TreasureBoxCounters::counter(int index) const {
  runtime::display::Node* node = box_ ? box_->childByName("mc_type_" + std::to_string(index)) : nullptr;
  return node ? node->asGroup() : nullptr;
}

Clip* TreasureBoxCounters::effect(int index) const {
  Group* type = counter(index);
  return type ? dynamic_cast<Clip*>(type->childByName("mc_effect")) : nullptr;
}

// The array order must match indexOf and the mc_type_ numbers, or kills would show under the wrong
// kind.
void TreasureBoxCounters::writeCounts(const Counts& counts) {
  const std::int32_t values[] = {counts.gold, counts.silver, counts.copper};
  for (int i = 0; i < 3; ++i) {
    Group* type = counter(i);
    auto* text = type ? dynamic_cast<runtime::display::TextBox*>(type->childByName("txt_count")) : nullptr;
    if (text) text->setText("X" + std::to_string(values[i]));
  }
}

// The watch is dropped even if the clip is missing, and stopping an effect that is not playing is
// allowed.
void TreasureBoxCounters::stopEffect(int index) {
  effectWatch_[static_cast<std::size_t>(index)].reset();
  Clip* clip = effect(index);
  if (clip == nullptr) return;
  if (!clip->gotoAndStop(kStart)) clip->gotoAndStop(1);
  clip->setVisible(false);
}
