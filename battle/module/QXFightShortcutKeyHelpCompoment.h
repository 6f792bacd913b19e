#pragma once
// The battle's key help ("componentShortCut", skin "fightShortcutKeyHelp"):
// a static card whose content is its skin, opened by the HUD's "btn_help"
// and closed by "btn_ok" or "btn_close" (or by the end of the battle).
#include <memory>

#include "ui/QXBaseComponent.h"

class QXFightShortcutKeyHelpCompoment : public QXBaseComponent {
 public:
  QXFightShortcutKeyHelpCompoment();

  static std::shared_ptr<QXFightShortcutKeyHelpCompoment> open();

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;
};
