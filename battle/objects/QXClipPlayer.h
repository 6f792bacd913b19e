#pragma once
// Plays a live vector clip by stepping its timeline itself, one frame per
// 40 ms of a tick clock's time (the battle clock unless another is given, so
// it pauses with the battle), with play-once, one frame script and one
// enter-frame callback. A step shows the stored frame, runs the callback,
// then the script of that frame, and moves on; a play-once run stops on the
// last frame. Leaving the stage stops the player and drops its callbacks.
// A clock that restarted from tick 0 under a registered player resets the
// player's last tick, so it goes on stepping at once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "core/ITimerTick.h"
#include "runtime/Subscription.h"
#include "runtime/display/Clip.h"

class QXProxyTimerManager;

class QXClipPlayer : public ITimerTick {
 public:
  using Callback = std::function<void(QXClipPlayer&)>;
  using FrameRef = std::variant<int, std::string>;

  explicit QXClipPlayer(std::shared_ptr<runtime::display::Clip> clip, QXProxyTimerManager* clock = nullptr);
  ~QXClipPlayer() override;
  QXClipPlayer(const QXClipPlayer&) = delete;
  QXClipPlayer& operator=(const QXClipPlayer&) = delete;

  void play(bool once = false);
  void playFromLast(bool once = false);
  void showFrame(const FrameRef& frame);
  void gotoPlayFromLast(const FrameRef& frame);
  void stop();
  bool isPlaying() const { return playing_; }

  void addFrameScript(int frame, Callback script);
  void addLastFrameScript(Callback script);
  void addEnterFrame(Callback callback) { enterFrame_ = std::move(callback); }

  bool visible() const { return clip_ && clip_->visible(); }
  void setVisible(bool v) {
    if (clip_) clip_->setVisible(v);
  }
  // The label of exactly the clip's current frame; empty when none.
  std::string_view getFrameName() const { return clip_ ? clip_->currentFrameLabel() : std::string_view{}; }
  std::string_view name() const { return clip_ ? std::string_view(clip_->name()) : std::string_view{}; }
  const std::shared_ptr<runtime::display::Clip>& contentClip() const { return clip_; }
  void setCacheAsBitmap(bool v) {
    if (clip_) clip_->setCacheAsBitmap(v);
  }
  int frameNumber() const { return frame_; }

  void update(int tick) override;
  void dispose();

 private:
  void listenForRemoval();
  void showClipFrame(int frame);

  std::shared_ptr<runtime::display::Clip> clip_;
  QXProxyTimerManager* clock_;
  int frame_ = 1;
  int lastTick_ = 0;
  double frameInterval_ = 1000.0 / 25;
  bool once_ = false;
  bool playing_ = false;
  int scriptFrame_ = 0;
  Callback frameScript_;
  Callback enterFrame_;
  runtime::Subscription removed_;
};
