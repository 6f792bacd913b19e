#pragma once
// The HUD's treasure-box display of a random fight ("mc_jew_box"): one
// counter per box kind ("mc_type_0" gold, "mc_type_1" silver, "mc_type_2"
// copper), each an "X" and the kills of that kind in "txt_count", and an
// effect clip "mc_effect" that plays once from "frame_start" when a box
// monster of its kind dies. Any other fight has no box display: it leaves the
// HUD. It only draws; the counts are the scene's.
#include <array>
#include <cstdint>
#include <memory>

#include "runtime/Subscription.h"

namespace runtime::display {
class Clip;
class Group;
}  // namespace runtime::display
class QXScene;

class TreasureBoxCounters {
 public:
  // Box monsters killed so far, by kind.
  struct Counts {
    std::int32_t gold = 0, silver = 0, copper = 0;
    static Counts of(const QXScene& scene);
  };

  // Takes the HUD skin: a random fight shows the display with the counts
  // written and every effect stopped and hidden; any other fight takes it out.
  void setBattleUI(runtime::display::Group& ui, bool randomFight, const Counts& counts);
  // A kill of that kind (QXMonster's box kinds; NONE changes no effect).
  void refresh(int kind, const Counts& counts);

  bool shown() const { return box_ != nullptr; }

 private:
  runtime::display::Group* counter(int index) const;
  runtime::display::Clip* effect(int index) const;
  void writeCounts(const Counts& counts);
  void stopEffect(int index);

  std::shared_ptr<runtime::display::Group> box_;
  std::array<runtime::Subscription, 3> effectWatch_;
};
