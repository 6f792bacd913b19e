#pragma once
// The warrior handbook's set page (skin "WarriorHandBookSubPanel"), tab 0 of
// "componentWarriorHandbook": every set of the handbook table in a pager,
// each with its picture, its name and "count/4" in the colour of its count;
// btn_handbook of a set opens its popup ("componentHandbookWarrior") and
// shows the set's description while the pointer is over it. Counts are
// taken when an item is drawn.
#include <memory>
#include <string_view>
#include <vector>

#include "ui/QXSubPanel.h"

class QXHandbookManager;
class QXHandbookSystemTeamplate;
class QXPageController;

class QXWarriorHandBookSubPanel : public QXSubPanel {
 public:
  static constexpr std::string_view SKIN = "WarriorHandBookSubPanel";

  QXWarriorHandBookSubPanel();
  ~QXWarriorHandBookSubPanel() override;
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  std::shared_ptr<QXHandbookSystemTeamplate> setOf(const Event& event) const;

  QXHandbookManager* handbooks_ = nullptr;
  std::unique_ptr<QXPageController> setPage_;
  std::vector<std::shared_ptr<QXHandbookSystemTeamplate>> sets_;
};
