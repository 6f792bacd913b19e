#pragma once
// The modal screen over the game while a battle loads: a bar that creeps
// towards its hold value (FightLoadingProgress), rotating battle tips and one
// of three backgrounds. The skin movie and class are "EnterBattleLoadingBar";
// the view starts when the skin is in place and a 40 ms runtime timer (not
// the battle clock) drives the steps. `stopProgress` runs the bar to 100 and
// calls its callback once there; `dispose` stops everything and drops the
// callback, so a screen that is gone calls nothing.
#include <functional>
#include <memory>
#include <string>

#include "battle/module/FightLoadingProgress.h"
#include "runtime/Subscription.h"
#include "ui/QXBaseComponent.h"

namespace runtime {
class Loop;
class Timer;
namespace display {
class Clip;
class TextBox;
}  // namespace display
}  // namespace runtime

class QXFightLoadingComponent : public QXBaseComponent {
 public:
  static constexpr const char* SKIN = "EnterBattleLoadingBar";
  // Texts of "loadMatterResource" and "connectSevers".
  static std::string LOAD_MSG_LOAD_ASSETS();
  static std::string LOAD_MSG_CONNET_GAME_SERVER();

  explicit QXFightLoadingComponent(runtime::Loop& loop);
  ~QXFightLoadingComponent() override;

  void stopProgress(std::function<void()> done);
  void setLoadMsg(const std::string& text) { loadMsg_ = text; }
  const std::string& loadMsg() const { return loadMsg_; }
  void dispose();
  void closeComponent() override;

  const FightLoadingProgress& progress() const { return progress_; }
  bool viewStarted() const { return timer_ != nullptr || progress_.finished(); }

 protected:
  void initializeView() override;
  // Without its skin the screen cannot show the bar: an end asked for (now
  // or later) is given at once, so the battle still starts.
  void loadErrorHandler() override;

 private:
  void step();
  void show();

  runtime::Loop& loop_;
  FightLoadingProgress progress_;
  std::string loadMsg_;
  std::unique_ptr<runtime::Timer> timer_;
  runtime::Subscription tick_;
  runtime::display::Node* mask_ = nullptr;
  runtime::display::Node* animation_ = nullptr;
  runtime::display::TextBox* percent_ = nullptr;
  runtime::display::TextBox* tips_ = nullptr;
  double barWidth_ = 0;
  double animationStartX_ = 0;
  bool skinFailed_ = false;
};
