#pragma once
// The popup of one handbook set ("componentHandbookWarrior", skin
// "WarriorHandbookDetailPanel"), opened from the set page with [set id]:
// the set's picture, "count/4", name and attack bonus, and its four
// warriors, each in the look of its state (not owned, owned below full
// impression, won over) with its default skin's big picture when owned.
// Counts are taken when the popup is drawn.
#include <cstdint>
#include <memory>
#include <string_view>

#include "ui/QXBaseComponent.h"

class QXHandbookSystemTeamplate;

class QXWarriorHandbookComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "WarriorHandbookDetailPanel";
  static constexpr int LIST_SIZE = 4;

  // A set warrior's state: 0 not owned, 1 owned below full impression, 4 won over.
  static int warriorState(const QXHandbookSystemTeamplate& set, int column);

  QXWarriorHandbookComponent();
  void closeComponent() override;

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
  void onMouseOver(Event& event) override;
  void onMouseOut(Event& event) override;

 private:
  std::shared_ptr<QXHandbookSystemTeamplate> set_;
};
