#pragma once
// The warehouse's list (a QXTileList over the page's list clip): a row shows
// its record's icon, name in the colour of its quality, and count or level,
// looked up in the stores when drawn; the pointer over a row shows the
// record's tip. With an option menu, every click on the stage while the list
// clip is there shows the menu beside a clicked row that holds a record and
// is enabled, and hides it on any other click (an option's own click runs
// first: the page hears it before the stage).
#include <memory>

#include "runtime/Subscription.h"
#include "ui/QXTileList.h"

struct ItemScreenServices;

class QXWarehouseDataList : public QXTileList {
 public:
  QXWarehouseDataList(std::shared_ptr<runtime::display::Group> listClip,
                      std::shared_ptr<runtime::display::Clip> optionMenu, const ItemScreenServices& stores,
                      ClickFn clickCallBack = {}, PageFn pageCallBack = {});
  ~QXWarehouseDataList() override;

 protected:
  void createItemContent(const runtime::amf::Value& entry, runtime::display::Clip& item) override;

 private:
  void listenToStage();
  void onStageClick(runtime::display::Event& event);
  void onRowOver(runtime::display::Event& event);
  // The row clip of this list at or above NODE that holds a record, or null.
  runtime::display::Clip* rowOf(runtime::display::Node* node) const;

  std::shared_ptr<runtime::display::Clip> optionMenu_;
  const ItemScreenServices& stores_;
  runtime::Subscription added_, removed_, stageClick_, over_;
};
