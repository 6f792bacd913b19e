#pragma once
// The magic factory ("componentInn", skin file "UserInnInfoPanel", class
// "MagicFactoryPanel"), opened by the warehouse's btn_trip with [tab]. It
// has no pages yet: its tabs show nothing.
#include "ui/QXTabPanel.h"

class QXMagicFactoryTabPanel : public QXTabPanel {
 public:
  QXMagicFactoryTabPanel();

 protected:
  void initializeView() override;
};
