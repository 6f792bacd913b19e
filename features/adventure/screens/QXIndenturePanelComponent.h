#pragma once
// The contract scene ("componentIndenture", skin "IndenturePanel") of a
// princess joining (PRINCESS, class "PrincessIndenturePanel", data
// [1, chapter id, 0]), a first warrior meeting (WARRIOR_MEET,
// "WarriorMeetIndenturePanel", [2, 0, warrior template id]) or a warrior's
// full impression (WARRIOR_IMPRESSION_FULL, "WarriorIndenturePanel",
// [3, 0, warrior template id]). The princess and impression kinds play
// their opening clip mc_anim once (hidden at its last frame, or at an
// earlier close). btn_indenture_close of a warrior kind opens the warrior
// screen on the tab of the warrior's quality and closes the scene;
// btn_close only closes it.
//
// One scene is shown at a time. A request that finds one shown waits in
// turn and is shown when the scenes before it have closed, with its own
// close callback: nothing asked for is lost. A close callback runs once,
// after the scene has left the screen registry, as an event of its own, so
// that a callback opening the next scene gets it shown; waiting requests
// follow after it.
#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/Subscription.h"
#include "ui/QXBaseComponent.h"

class QXIndenturePanelComponent : public QXBaseComponent {
 public:
  static constexpr std::int32_t PRINCESS = 1;
  static constexpr std::int32_t WARRIOR_MEET = 2;
  static constexpr std::int32_t WARRIOR_IMPRESSION_FULL = 3;
  static constexpr std::string_view SKIN = "IndenturePanel";

  static void openPrincessIndenture(std::int32_t chapterId);
  static void openWarriorMeetIndenture(std::int32_t warriorTempId, std::function<void()> closeCallBack = {});
  static void openWarriorFullIndenture(std::int32_t warriorTempId, std::function<void()> closeCallBack = {});
  // The meeting screen's tab for a warrior quality: 0 white and green, 1 blue
  // and purple, 2 gold and red.
  static int warriorTabOf(std::int32_t quality);
  // Requests waiting for the shown scene to close.
  static std::size_t waiting();

  QXIndenturePanelComponent();
  void closeComponent() override;

 protected:
  void loadCompleteHandler() override;
  void onMouseClick(Event& event) override;

 private:
  struct Request {
    std::int32_t kind = PRINCESS;
    std::int32_t chapterId = 0;
    std::int32_t warriorId = 0;
    std::function<void()> closeCallBack;
  };

  static void open(Request request);
  static void showNext();
  void playOpening();
  void stopOpening();
  void fillPrincess();
  void fillWarrior();

  std::int32_t showType_ = PRINCESS;
  std::int32_t currentChapterId_ = 0;
  std::int32_t warriorId_ = 0;
  std::function<void()> closeCallBack_;
  runtime::display::Clip* opening_ = nullptr;
  runtime::Subscription openingFrames_;
};
