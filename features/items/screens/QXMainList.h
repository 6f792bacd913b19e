#pragma once
// A paged list of loot entries (WarehouseEntries::lootEntry) whose rows are
// all enabled and show their loot's picture; the altar lists its free loots
// in it. Clicks and paging are those of QXTileList.
#include "ui/QXTileList.h"

struct ItemScreenServices;

class QXMainList : public QXTileList {
 public:
  QXMainList(std::shared_ptr<runtime::display::Group> listClip, const ItemScreenServices& stores, ClickFn clickCallBack,
             PageFn pageCallBack = {});

 protected:
  void createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& item) override;

 private:
  const ItemScreenServices& stores_;
};
