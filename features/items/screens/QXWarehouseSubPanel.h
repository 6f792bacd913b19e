#pragma once
// The page of all six warehouse tabs: one list of the tab's records, the
// option menu (library class "OptionMenuPanel" of the page skin, at the
// tab's frame, above everything else on the page) and, on the warrior-card
// tab only, btn_change to the shop. Each update lists a tab from the
// stores at that moment; the selection stays until another row is touched.
#include <memory>

#include "features/items/screens/WarehouseEntries.h"
#include "ui/QXSubPanel.h"

class QXWarehouseDataList;

class QXWarehouseSubPanel : public QXSubPanel {
 public:
  static constexpr int MAGIC_CARD = WarehouseEntries::MAGIC_CARD;
  static constexpr int EQUIP = WarehouseEntries::EQUIP;
  static constexpr int LOOT = WarehouseEntries::LOOT;
  static constexpr int SOUL = WarehouseEntries::SOUL;
  static constexpr int GIFT = WarehouseEntries::GIFT;
  static constexpr int WARRIOR_CARD = WarehouseEntries::WARRIOR_CARD;
  static constexpr std::string_view SKIN = "WarehouseSubPanel";

  QXWarehouseSubPanel();
  ~QXWarehouseSubPanel() override;

  void update(int index = 0) override;
  void closeComponent() override;

  const QXWarehouseDataList* list() const { return list_.get(); }
  const std::shared_ptr<runtime::display::Clip>& optionMenu() const { return optionMenu_; }

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void onRowTouched(const runtime::amf::Value& entry);

  std::shared_ptr<runtime::display::Clip> optionMenu_;
  std::unique_ptr<QXWarehouseDataList> list_;
  int tab_ = -1;
};
