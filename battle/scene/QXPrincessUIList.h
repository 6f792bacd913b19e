#pragma once
// The princess slots of the battle's bottom bar: one QXPrincessUI per child
// "mc_princess_" + index (0, 1, ...) of the list clip "mc_princessList", in
// index order. The HUD hands the list clip in; the scene fills the slots with
// the local player's battle princesses (the i-th princess to slot i; a slot
// without a princess is left as the skin shows it), finds a slot by princess
// id, and spreads a forced wave's credit to every slot.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/scene/QXPrincessUI.h"

class QXPrincessUIList {
 public:
  explicit QXPrincessUIList(std::shared_ptr<runtime::display::Clip> listClip);

  void updatePrincessList(const std::vector<std::shared_ptr<QXPrincessInfo>>& princesses,
                          const QXPrincessUI::Inputs& inputs, const QXPrincessUI::OnTap& onTap);
  // The first slot whose princess has that id, or null.
  std::shared_ptr<QXPrincessUI> getPrincessUI(std::int32_t princessId) const;
  // The figure of that slot (null for no such slot or one never filled).
  std::shared_ptr<QXPrincess> getPrincess(std::size_t index) const;
  const std::vector<std::shared_ptr<QXPrincessUI>>& slots() const { return slots_; }
  void compensatePrincessCD(double ms);
  void dispose();

 private:
  std::shared_ptr<runtime::display::Clip> listClip_;
  std::vector<std::shared_ptr<QXPrincessUI>> slots_;
};
