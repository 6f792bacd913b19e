#pragma once
// The rows of the gold-spend prompt settings: one row per spend kind, a
// check clip "mc_check" (frame 1: the kind asks; frame 2: it does not) and
// the kind's text in the HTML field "txt_field".
#include "ui/QXTileList.h"

class ConsumTipList : public QXTileList {
 public:
  using QXTileList::QXTileList;

  // Redraws the check mark of the item clip at `position` of the page on show.
  void setItemState(int position, const runtime::amf::Value& row);

 protected:
  void createItemContent(const runtime::amf::Value& row, runtime::display::Clip& item) override;
};
