#pragma once
// The kick confirmation ("componentConfirmPanel", skin "TeamConfirmPanel"),
// data [userId, userName]: its ok removes that member (25004).
#include "ui/QXBaseComponent.h"

class QXTeamConfirmComponent : public QXBaseComponent {
 public:
  QXTeamConfirmComponent();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
};
