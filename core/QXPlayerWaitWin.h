#pragma once
// The wait window. Opened through open() it is a modal pop-up that blocks
// input while a request is outstanding and closes itself after a count of
// seconds; made directly it is a plain clip that covers a module load. It
// shows the library clip "LoadingBar" (playing) with the text in "txt_tips";
// without that class, the text alone.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Group.h"

class QXPlayerWaitWin : public runtime::display::Group {
 public:
  static constexpr int DELAY_TIME = 30;

  // An empty text shows the local message "opening".
  explicit QXPlayerWaitWin(const std::string& text = {});

  const std::string& text() const { return text_; }

  // Only one window may be open: a second open fails a LOGGER assertion.
  static void open(const std::string& text = {}, std::function<void()> timeOutFunction = {},
                   int seconds = DELAY_TIME);
  // Nothing happens when no window is open.
  static void close();

  static int waitCount();
  static std::shared_ptr<QXPlayerWaitWin> playerWaitView();

 private:
  static void onWaitTimer();

  std::string text_;
  // The library clip "LoadingBar", whose "txt_tips" shows the text.
  std::shared_ptr<runtime::display::Node> playerWaitWin_;
};
