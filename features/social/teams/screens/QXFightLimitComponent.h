#pragma once
// The room leader's fight-limit popup, a modal pop-up of its own (skin
// "FightLimitPanel"), one at a time: btn_ok sends the field's whole number,
// raised to 1 when 0 or less, as the room's fight limit (25014) and
// closes; btn_clear empties the field; btn_close closes.
#include <memory>

#include "ui/QXComponent.h"

class QXFightLimitComponent : public QXComponent {
 public:
  static constexpr std::string_view SKIN = "FightLimitPanel";

  // Opens the popup, or leaves the open one as it is.
  static void open();
  // The open popup, or null.
  static std::shared_ptr<QXFightLimitComponent> current();
  void close();

 protected:
  void loadCompleteHandler() override;
  void onMouseClick(Event& event) override;
};
