#pragma once
// The pending-award dialog ("componentAwardNotApply", skin "TaskNPCDialog" /
// "NPCDialog"), opened instead of the adventure while a battle award waits to
// be applied. Any click on it closes it and sends the award's show and take
// requests (20016 with an empty fight key, then 20018); the adventure proxy
// applies the 20018 reply and clears the account's flag then, so a refused
// take leaves the award pending and the dialog comes back at the next entry.
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXAwardNotApplyComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN_MOVIE = "TaskNPCDialog";
  static constexpr std::string_view SKIN_CLASS = "NPCDialog";

  QXAwardNotApplyComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  bool sent_ = false;
};
