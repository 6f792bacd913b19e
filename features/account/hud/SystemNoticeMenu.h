#pragma once
// The ticker of the main scene: takes the announcements off the notice
// manager's queue one by one and scrolls each from x = 467 leftwards, 2 px a
// tick of the default tick clock (so it stands still while that clock is
// paused), until its right end has passed x = -13. The clip
// mc_system_notice shows only while a text waits or scrolls. With the queue
// found empty a 5 s wait timer looks again; a tick that finds a text first
// ends the wait, so the wait can never cut a scrolling text short.
#include <deque>
#include <memory>
#include <string>

#include "core/ITimerTick.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Group.h"

namespace runtime::display {
class TextBox;
}

class SystemNoticeMenu : public runtime::display::Group, public ITimerTick {
 public:
  static constexpr double START_POS = 467;
  static constexpr double DEFAULT_END_POS = -13;
  static constexpr double STEP = 2;
  static constexpr double WAIT_MS = 5000;
  static constexpr const char* NOTICE_RECEIVED = "noticeReceivedFromServer";

  explicit SystemNoticeMenu(std::deque<std::string>& noticeList) : noticeList_(&noticeList) {}

  void initialize(runtime::display::Group& manor);
  void update(int tick) override;
  void dispose();

  runtime::display::TextBox* text() const { return text_; }
  double endPos() const { return endPos_; }
  bool waiting() const { return wait_ != nullptr; }

 private:
  void takeNext();
  void onWaitTimer();
  void endWait();

  std::deque<std::string>* noticeList_;
  std::shared_ptr<runtime::display::Clip> clip_;
  runtime::display::TextBox* text_ = nullptr;
  double endPos_ = 0;
  std::unique_ptr<runtime::Timer> wait_;
  runtime::Subscription waitTick_;
};
