#pragma once
// A self-driving player of one clip, for effects, marks, buffs and interface
// figures. `play` puts it on the battle tick clock and draws a frame at once;
// from then on it draws one frame per tick, optionally stopping after the
// last (play-once). Per drawn frame, in order: the enter-frame callback, the
// frame script when the frame just drawn is the script's (1-based) frame,
// then, in play-once mode, the stop after the last frame. `stop` keeps the
// position, so a later `play` goes on from the next frame. A clock that was
// cleared leaves the animation stopped: a later `play` registers it again.
// Callers may attach named values to it (`setProperty`).
#include <functional>
#include <memory>

#include "battle/objects/AbstractAnimation.h"

class QXProxyTimerManager;

class BaseAnimation : public AbstractAnimation {
 public:
  using Callback = std::function<void(BaseAnimation&)>;

  explicit BaseAnimation(std::shared_ptr<BitmapClip> clip);
  ~BaseAnimation() override;

  // Plays on `clock` (the battle clock when null).
  void play(bool once = false, int flip = TYPE_NONE, QXProxyTimerManager* clock = nullptr);
  void stop();
  bool isPlaying() const;
  void gotoLastFrame();

  void addEnterFrame(Callback callback) { enterFrame_ = std::move(callback); }
  void addFrameScript(int frame, Callback script);
  void addLastFrameScript(Callback script);

  const std::shared_ptr<BitmapClip>& clip() const { return clip_; }
  double clipWidth() const { return clip_ ? clip_->width() : 0; }
  double clipHeight() const { return clip_ ? clip_->height() : 0; }

  // The clip's "mc_gravityPoint" unmirrored, else the middle of the clip.
  const runtime::display::Point& getGravityPoint(bool global = false) override;

  void update(int tick) override;
  void dispose() override;

 protected:
  double pointWidth() const override { return clipWidth(); }
  double pointHeight() const override { return clipHeight(); }
  void enterFrameFun(const std::string& name, int index) override;

 private:
  std::shared_ptr<BitmapClip> clip_;
  QXProxyTimerManager* clock_ = nullptr;
  bool once_ = false;
  bool playing_ = false;
  int flip_ = TYPE_NONE;
  unsigned selectedSerial_ = ~0u;
  int scriptFrame_ = 0;
  Callback frameScript_;
  Callback enterFrame_;
  runtime::display::Point gravity_, globalGravity_;
};
