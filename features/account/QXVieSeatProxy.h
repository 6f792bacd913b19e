#pragma once
// The seat contest of the levy screen, from the screen's opening to its
// close(): joins the seat channel (20060), then every 100 ms moves the seat
// counter from the window's start count ("current") towards the count the
// server expects at its end ("dummy") over the 4 s window, and past it at
// the same rate until the next push (30005) starts a new window. Six
// refreshes in ten show the count (modulo the seats, plus 1) in the seat
// text. A levy answer sets the count to its hit seat and, for a lucky seat,
// pulses the lucky clip, scrolls the message and offers the share event.
//
// MAX_SEAT_NUM comes from the formula "max_castle_num"; a count of seats
// below 1 shows the count itself (no modulo by zero).
#include <cstdint>
#include <functional>
#include <memory>

#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/Timer.h"
#include "runtime/amf/Value.h"
#include "runtime/display/Node.h"

namespace runtime::display {
class TextBox;
}

class QXVieSeatProxy {
 public:
  static constexpr std::int64_t syncTime = 4000;
  static constexpr std::int64_t TIMER_DELAY = 100;
  static inline std::int32_t MAX_SEAT_NUM = 999;

  QXVieSeatProxy(runtime::display::TextBox* seatText, runtime::display::TextBox* countText,
                 std::shared_ptr<runtime::display::Node> lucky1, std::shared_ptr<runtime::display::Node> lucky2,
                 std::shared_ptr<runtime::display::Node> lucky3);
  ~QXVieSeatProxy();
  void close();

  void onJoin(const runtime::amf::Value& answer);
  void onSync(const runtime::amf::Value& push);
  void onSeatChange(const runtime::amf::Value& answer);
  void refresh();
  // The seat text of a count.
  static std::string seatText(std::int32_t count);

  std::int32_t actualValue() const { return actualValue_; }
  std::int32_t currentSeatNum() const { return currentSeatNum_; }

 private:
  void pulse(const std::shared_ptr<runtime::display::Node>& clip);

  runtime::display::TextBox* seatText_;
  runtime::display::TextBox* countText_;
  std::shared_ptr<runtime::display::Node> lucky_[3];
  std::int32_t currentSeatNum_ = 0;
  std::int32_t dummy_ = 0;
  std::int64_t nextTime_ = 0;
  std::int32_t actualValue_ = 0;
  std::unique_ptr<runtime::Timer> timer_;
  runtime::Subscription tick_;
  QXFunctionScope bus_;
  QXFunctionScope sync_;
  bool closed_ = false;
};
