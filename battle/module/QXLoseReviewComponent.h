#pragma once
// The defeat review ("componentLoseReview", modal, no data; skin file and
// class "LoseReviewPanel"): after a lost battle it shows what the battle
// still earned (silver, experience, equipment fragments from the answer to
// the defeat report FIGHT_FAIL 20138) and offers the ways out: leave, retry,
// or a screen where the player grows stronger.
//
// The answer (bus key "20138", result 888 only) is applied to the account
// once, when it arrives (LoseReviewReply), so that leaving by any button, or
// before the answer came, loses nothing. The numbers appear when both the
// answer and the skin are there, in either order. Closing the panel by any
// path clears the fight key.
//
// Buttons: "btn_leave" (close, main scene, the team room when the session
// holds one), "btn_again" (close, "exitRefreshBattle"), "btn_warrior_upgrade"
// (warrior screen page 1), "btn_foster" (warrior screen page 3 unless the
// "function_open" row 6 waits for a later main task: a rising warning, and
// the panel stays), "btn_enhance" and "btn_equip" (enhancement page 0),
// "btn_warrior_summon" (warrior page 3), "btn_vip" (VIP screen) each after
// "exitCultivate", which closes the panel; "btn_get_warrior" opens the shop
// page 3 over the panel.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/QXFunctionScope.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

class QXLoseReviewComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "LoseReviewPanel";
  static constexpr std::int32_t FOSTER_FUNCTION_ID = 6;

  // What the panel needs of the entry application and of the task system.
  struct Hooks {
    std::function<void()> toMainUIModule;
    // Opens the team room's screen with the session's room (set by the team feature).
    std::function<void()> openTeamRoom;
    // The task id of the main task line; none without the task system.
    std::function<std::int32_t()> userMainTask;
  };

  explicit QXLoseReviewComponent(Hooks hooks = {});

  // The answer shown in the numbers (kept after it was applied).
  const std::optional<runtime::amf::Value>& shownReply() const { return reply_; }
  bool ready() const { return ready_; }

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void onReply(const runtime::amf::Value& reply);
  void showNumbers();
  void exitCultivateTo(std::string_view id, std::string_view cls, std::int32_t page, bool withPage = true);
  bool fosterOpen() const;

  Hooks hooks_;
  QXFunctionScope bus_;
  std::optional<runtime::amf::Value> reply_;
  bool ready_ = false;
  bool left_ = false;
};
