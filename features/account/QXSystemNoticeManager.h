#pragma once
// The queue of announcements the main scene's ticker scrolls, for the whole
// run: texts from the chat push (30033) of kinds 4 (a scroll-table row with
// its parameters) and 5 (a text typed by the operators), and, whenever the
// queue has stayed empty at the minute timer, one random filler row of the
// scroll table (type 7). Texts pushed during a battle wait for the next
// main scene. Queued texts are HTML: the parameters and the operators' text
// are escaped, the table's own markup is kept.
#include <deque>
#include <memory>
#include <string>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "runtime/amf/Value.h"

class QXSystemNoticeManager {
 public:
  static constexpr std::int32_t SYSTEM_NOTICE = 4;
  static constexpr std::int32_t CHAT_BACK_STAGE_NOTICE = 5;
  static constexpr std::int32_t FILLER_TYPE = 7;
  static constexpr std::int64_t FILLER_DELAY_MS = 60000;

  // Registers the push handler; the minute timer starts when a loop exists.
  QXSystemNoticeManager();

  std::deque<std::string>& notices() { return notices_; }
  void onChatPush(const runtime::amf::Value& answer);
  // The minute timer's check: a filler row when the queue is empty.
  void onFillerTimer();

 private:
  std::deque<std::string> notices_;
  std::unique_ptr<runtime::Timer> timer_;
  runtime::Subscription tick_;
  QXFunctionScope bus_;
};
