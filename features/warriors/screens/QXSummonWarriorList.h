#pragma once
// The summon screen's showcase over "mc_all_list": every warrior row whose
// is_show is not 0, ordered by is_show (numerically, ties in table order).
// An entry is the warrior id; its tile shows the name in the quality colour,
// the warrior's animation in "loader_head" and the quality backdrop.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/QXTileList.h"

class QXWarriorTemplate;

class QXSummonWarriorList : public QXTileList {
 public:
  QXSummonWarriorList(std::shared_ptr<runtime::display::Group> listClip);

  // The showcase's warrior ids, in their order.
  static std::vector<std::int32_t> showcase();
  // Every tile's head animation removed (the screen closes).
  void clearHeads();

 protected:
  void createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& item) override;
};
