#pragma once
// The quick-battle screen ("componentQuickBattle", data [tollgate id]): the
// player picks how many battles of a tollgate passed before the server
// should settle at once, and sends IMMEDIATELY_PASS {count, tollgateId}.
//
// The limit is the account's energy divided by 10, cut to a whole number.
// The input takes digits only and starts at "1", selected; every change that
// types a number above the limit turns the text into the limit (the start
// text is left as it is until the first change). An empty input sends 0.
//
// The answer (bus key "20174", only with result 888) is held while the win
// animation "mc_win" plays; at its last frame the animation stops and hides,
// the quick-battle reward screen opens with [answer] and this screen closes.
// An answer that comes while one is held is ignored. A refused answer never
// arrives: the screen stays open and the player may send again. Closing the
// screen while the animation plays still opens the reward screen, so the
// battles the server settled are shown and counted.
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/module/ClipLastFrameAction.h"
#include "core/QXFunctionScope.h"
#include "runtime/Subscription.h"
#include "runtime/amf/Value.h"
#include "ui/QXBaseComponent.h"

namespace runtime::display {
class TextBox;
}

class QXQuickBattleComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "QuickBattle";
  static constexpr std::int32_t ENERGY_PER_BATTLE = 10;

  QXQuickBattleComponent();

  // The number of battles the energy allows.
  static std::int32_t limitOf(std::int32_t energy);
  // The text after a change: the limit when the typed number is above it, else the text itself.
  static std::string clampedText(const std::string& typed, std::int32_t limit);
  // The typed text read as a count (empty gives 0; digits past the int range saturate).
  static std::int32_t countOf(std::string_view typed);

  std::int32_t totalBattleNum() const { return totalBattleNum_; }
  runtime::display::TextBox* txtBattleNum() const { return txtBattleNum_; }
  const runtime::amf::Value& obj() const { return obj_; }

 protected:
  void registerCallBacks() override;
  void removeCallBacks() override;
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void onInputChange();
  void sendQuickBattle();
  void onAnswer(const runtime::amf::Value& answer);
  void onWinAnimationEnd();
  // Opens the reward screen with the held answer and drops it.
  void showReward();

  QXFunctionScope bus_;
  runtime::display::TextBox* txtBattleNum_ = nullptr;
  std::shared_ptr<runtime::display::Clip> mcBattleWinAnim_;
  std::int32_t totalBattleNum_ = 0;
  runtime::amf::Value obj_ = runtime::amf::Value::null();
  runtime::Subscription inputChange_;
  ClipLastFrameAction winEnd_;
};
