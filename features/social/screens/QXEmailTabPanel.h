#pragma once
// The mail window ("componentEmail", skin "EmailPanel"): a tab panel of the
// player box (tab 0), the system box (1) and the write page (2). Its data is
// [the tab to show first, the data of that tab's page]; a tab chosen by its
// button later gets no page data.
#include <string_view>

#include "ui/QXTabPanel.h"

class QXEmailTabPanel : public QXTabPanel {
 public:
  static constexpr std::string_view SKIN = "EmailPanel";
  static constexpr int PLAYER_TAB = 0;
  static constexpr int SYSTEM_TAB = 1;
  static constexpr int WRITE_TAB = 2;

  QXEmailTabPanel();

 protected:
  void initializeView() override;
};
