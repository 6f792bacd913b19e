#pragma once
// The warehouse ("componentWarehouse", skin "WarehouseTabPanel"): six tabs
// over one page, data [tab shown first]. Every REFRESH_WAREHOUSE_DATA lists
// the tab in view again; one that comes while the page is loading does
// nothing (the loaded page lists its tab).
#include "core/QXFunctionScope.h"
#include "ui/QXTabPanel.h"

class QXWarehouseTabPanel : public QXTabPanel {
 public:
  static constexpr std::string_view SKIN = "WarehouseTabPanel";

  QXWarehouseTabPanel();
  void refreshData();

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;

 private:
  QXFunctionScope bus_;
};
