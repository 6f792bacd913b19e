#pragma once
// The start-up loading screen: a bar that creeps forward by itself and holds
// at 80 until the chain calls stopProgress, the chain's current message, a
// rotating tip and the join ticker. Its skin is the movie
// "rsc/res/asset/EnterGameLoadingBar.zip"; without it (a failed load) the screen
// runs bare, so the start-up never waits on its own decoration.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Subscription.h"
#include "runtime/display/Group.h"

namespace runtime {
class Loop;
class Timer;
namespace display {
class TextBox;
}
}  // namespace runtime
class JoinUsNameCanvas;

class PreloadBackground : public runtime::display::Group {
 public:
  static constexpr const char* SKIN_URL = "rsc/res/asset/EnterGameLoadingBar.zip?ver=2012.6.8";
  static constexpr double TICK_MS = 40;
  static constexpr double maxProgress = 100;
  static constexpr int maxTimeCount = 250;

  explicit PreloadBackground(runtime::Loop& loop);
  ~PreloadBackground() override;

  void load();
  void showMessage(const std::string& text);
  void showSingleMessage(const std::string& text);
  void updateProgress();
  void stopProgress();

  // Events: skin shown and timer running; every tick; bar full.
  std::function<void()> onLoadComplete;
  std::function<void()> onTimer;
  std::function<void()> onProgressEnd;

  double progress() const { return progress_; }
  // The message line's text and the tip shown ("" while hidden).
  const std::string& message() const { return message_; }
  const std::string& tip() const { return tip_; }
  bool skinned() const { return skin_ != nullptr; }

  // The random step source; the runtime's generator unless a test sets one.
  std::function<double()> random;

 private:
  void showSkin(std::shared_ptr<runtime::display::Node> skin);
  void startTimer();
  void tick();
  void showPercent();

  runtime::Loop& loop_;
  std::shared_ptr<runtime::display::Node> skin_;
  runtime::display::Node* mask_ = nullptr;
  runtime::display::Node* animation_ = nullptr;
  runtime::display::TextBox* info_ = nullptr;
  runtime::display::TextBox* percent_ = nullptr;  // the whole percentage, when the skin has the field
  runtime::display::TextBox* tipsField_ = nullptr;
  double fullWidth_ = 0;
  double animationStartX_ = 0;
  bool shown_ = false;
  std::unique_ptr<runtime::Timer> timer_;
  runtime::Subscription tick_;
  double progress_ = 0;
  double keyProgress_ = 80;
  double lastProgressSpeed_ = 0;
  bool ended_ = false;
  std::string message_;
  std::string tip_;
  bool tipsPrepared_ = false;
  std::vector<std::string> tips_;
  std::size_t tipIndex_ = 0;
  int timeCount_ = 0;
  std::shared_ptr<JoinUsNameCanvas> ticker_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
