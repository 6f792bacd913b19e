#pragma once
// The guild panel ("componentSociatyPanel", skin "sociatyPanel"): a tab
// panel of the member's five guild pages, in the tab order members, info,
// applicants, technologies, activities; it opens on the page of its data's
// first element (0 from the guild manager) and closes when the player
// leaves the guild or by btn_close.
#include <string_view>

#include "ui/QXTabPanel.h"

class QXSociatyPanelComponent : public QXTabPanel {
 public:
  static constexpr std::string_view SKIN = "sociatyPanel";
  static constexpr int PAGE_COUNT = 5;

  QXSociatyPanelComponent();

 protected:
  void initializeView() override;
};
