#pragma once
// The battle module's princess commands: the bar buttons
// "btn_princess_skill0/1" and a tap on a princess figure ("PrincessInScene").
// The princess asked for is remembered as `princessIndex`. A ready princess
// launches (`click`); one that cools is offered the paid clearing: its gold
// (formula "princess_active_skill_gold" with `num` = the paid uses so far in
// this battle and `user_lv` = the manor level) goes to the gold confirmation,
// whose yes sends IMMED_USE_PRINCESS (20148) with an empty body.
//
// One request at a time: while it waits, further paid clearings are not
// offered. The answer {`usedCount`, `gold`, `key`} sets the count and the
// player's gold to the server's figures (the gold is taken once, by the
// server, and shown once) and calls `click(true, key)` on the princess at
// `princessIndex` (none there: nothing launches). A refusal (an error answer
// that re-enables the buttons, "buttonMouseEnableState") or no answer within
// 10 s ends the wait: the princess stays as she was and can be asked again.
#include <cstddef>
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
    // The slot of a princess index, or null.
    std::function<std::shared_ptr<QXPrincessUI>(std::size_t index)> slotAt;
    // The gold confirmation: calls `agree` at once for a cost of 0 or less, else when the player accepts.
    std::function<void(std::int32_t gold, std::function<void()> agree)> askGold;
    // The player's gold as the server now has it.
    std::function<void(std::int32_t gold)> setGold;
    // Sends the request (IMMED_USE_PRINCESS, empty body).
    std::function<void()> send;
    // The control bar's princess buttons show the new state.
    std::function<void()> updatePrincessSkillBtn;
  };

  QXPrincessPaidUse(Hooks hooks, FormulaCall formulas, std::int32_t manorLevel);
  ~QXPrincessPaidUse();

  void clickPrincessSkillButton(std::size_t index);
  void clickPrincessFigure(QXPrincessUI& slot);
  std::int32_t getGold() const;
  std::size_t princessIndex() const { return princessIndex_; }
  std::int32_t usedCount() const { return usedCount_; }
  bool waiting() const { return waiting_; }

  void onReply(const runtime::amf::Value& body);
  void onRefused();

  // What a rebuilt battle (a repair) must keep of the old one's: the paid
  // uses so far (the next one's price), and a request still waiting, whose
  // answer then lands here.
  struct Carried {
    std::int32_t usedCount = 0;
    bool waiting = false;
    std::size_t princessIndex = 0;
  };
  Carried carried() const { return {usedCount_, waiting_, princessIndex_}; }
  // A waiting request gets a fresh time-out (the old one went with the old battle).
  void carryOn(const Carried& from);

 private:
  void offerPaidClearing();
  void startTimeout();
  void endWait();
  void refreshButtons() const {
    if (hooks_.updatePrincessSkillBtn) hooks_.updatePrincessSkillBtn();
  }

  Hooks hooks_;
  FormulaCall formulas_;
  std::int32_t manorLevel_ = 0;
  std::int32_t usedCount_ = 0;
  bool waiting_ = false;
  std::size_t princessIndex_ = 0;
  std::unique_ptr<QXProxyTimer> timeout_;
  QXFunctionScope bus_;
};
