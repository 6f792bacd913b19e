#pragma once
// The contract scene of a warrior ("componentIndenture", skin "IndenturePanel"),
// in its two warrior kinds: the first meeting (WARRIOR_MEET, class
// "WarriorMeetIndenturePanel") and the full impression (WARRIOR_IMPRESSION_FULL,
// class "WarriorIndenturePanel"). Data: [kind, 0, warrior template id].
// btn_indenture_close opens the warrior meeting screen on the tab of the
// warrior's quality and closes the scene; btn_close only closes it.
//
// Close callbacks run once, after the scene has left the screen registry, as
// an event of their own, so that a callback opening the next scene gets it
// shown. An opener finding a scene already shown leaves that scene as it is
// and runs its callback when that scene closes: a run of meeting scenes goes
// on instead of waiting for a close that would never come.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "ui/QXBaseComponent.h"

class QXIndenturePanelComponent : public QXBaseComponent {
 public:
  static constexpr std::int32_t PRINCESS = 1;
  static constexpr std::int32_t WARRIOR_MEET = 2;
  static constexpr std::int32_t WARRIOR_IMPRESSION_FULL = 3;
  static constexpr std::string_view SKIN = "IndenturePanel";

  static void openWarriorMeetIndenture(std::int32_t warriorTempId, std::function<void()> closeCallBack = {});
  static void openWarriorFullIndenture(std::int32_t warriorTempId, std::function<void()> closeCallBack = {});
  // The meeting screen's tab for a warrior quality: 0 white and green, 1 blue
  // and purple, 2 gold and red.
  static int warriorTabOf(std::int32_t quality);

  QXIndenturePanelComponent();
  void closeComponent() override;

 protected:
  void loadCompleteHandler() override;
  void onMouseClick(Event& event) override;

 private:
  static void open(std::int32_t kind, std::int32_t warriorTempId, std::function<void()> closeCallBack);
  void fill();

  std::int32_t showType_ = PRINCESS;
  std::int32_t warriorId_ = 0;
  std::vector<std::function<void()>> closeCallBacks_;
};
