#pragma once
// The paid immediate use of a princess skill: a tap on a princess figure (or
// her bar button) while she cools asks for gold (formula
// "princess_active_skill_gold" with `num` = the paid uses so far in this
// battle and `user_lv` = the manor level) and, once the player agrees, sends
// IMMED_USE_PRINCESS (20148) with an empty body. A tap while she is ready is
// a plain `click`.
//
// One request at a time: while it waits, taps on any princess are ignored.
// The reply {`usedCount`, `gold`, `key`} sets the count and the player's gold
// to the server's figures (the gold is taken once, by the server, and shown
// once) and calls `click(true, key)` on the tapped slot. A refusal (an error
// reply, which re-enables the buttons through "buttonMouseEnableState") or no
// answer within 10 s ends the wait: the slot stays as it was and can be tapped
// again, and the player sees why.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "templates/FormulaCall.h"

class QXPrincessUI;
class QXProxyTimer;

class QXPrincessPaidUse {
 public:
  static constexpr int REPLY_TIMEOUT_TOOL_TICKS = 250;  // 10 s on the interface clock

  struct Hooks {
    // Asks the player to pay `gold`; calls `agree` when they accept.
    std::function<void(std::int32_t gold, std::function<void()> agree)> askGold;
    // The player's gold as the server now has it.
    std::function<void(std::int32_t gold)> setGold;
    // Sends the request (IMMED_USE_PRINCESS, empty body).
    std::function<void()> send;
  };

  QXPrincessPaidUse(Hooks hooks, FormulaCall formulas, std::int32_t manorLevel);
  ~QXPrincessPaidUse();

  void tap(QXPrincessUI& slot);
  std::int32_t getGold() const;
  std::int32_t usedCount() const { return usedCount_; }
  bool waiting() const { return waiting_; }

  void onReply(const runtime::amf::Value& body);
  void onRefused();

 private:
  void endWait();

  Hooks hooks_;
  FormulaCall formulas_;
  std::int32_t manorLevel_ = 0;
  std::int32_t usedCount_ = 0;
  bool waiting_ = false;
  std::weak_ptr<QXPrincessUI> slot_;
  std::unique_ptr<QXProxyTimer> timeout_;
  QXFunctionScope bus_;
};
