/*
 * Joins the tick clock on play and leaves it on stop; in between, update() turns clock ticks into
 * frame steps. frame_ is the next frame to show, and it outlives a stop so that playFromLast() can
 * go on from it.
 */
#include "battle/objects/QXClipPlayer.h"

#include "core/QXGlobalFunctionDisplay.h"
#include "core/QXProxyTimerManager.h"

QXClipPlayer::QXClipPlayer(std::shared_ptr<runtime::display::Clip> clip, QXProxyTimerManager* clock)
    : clip_(std::move(clip)), clock_(clock != nullptr ? clock : &QXProxyTimerManager::defaultInstance()) {
  QXGlobalFunction::stopClips(clip_.get());
  frameInterval_ = 1000.0 / QXProxyTimerManager::BASE_FRAME_RATE;
  listenForRemoval();
}

// The clock is used here, so it must outlive the player.
QXClipPlayer::~QXClipPlayer() { clock_->removeTask(*this); }

void QXClipPlayer::listenForRemoval() {
  if (!clip_) return;
  removed_ = clip_->on(runtime::display::EventType::RemovedFromStage, [this](runtime::display::Event&) {
    stop();
    frameScript_ = nullptr;
    enterFrame_ = nullptr;
  });
}

void QXClipPlayer::showClipFrame(int frame) {
  if (clip_) clip_->gotoAndStop(frame);
}

void QXClipPlayer::play(bool once) {
  if (playing_) return;
  playing_ = true;
  once_ = once;
  frame_ = 1;
  showClipFrame(1);
  clock_->addTask(*this);
}

void QXClipPlayer::playFromLast(bool once) {
  if (playing_) return;
  playing_ = true;
  once_ = once;
  clock_->addTask(*this);
}

void QXClipPlayer::showFrame(const FrameRef& frame) {
  stop();
  if (!clip_) return;
  if (const int* number = std::get_if<int>(&frame)) {
    clip_->gotoAndStop(*number);
  } else {
    clip_->gotoAndStop(std::string_view(std::get<std::string>(frame)));
  }
  // Read back from the clip, since a label has no number of its own here.
  frame_ = clip_->currentFrame();
}

void QXClipPlayer::gotoPlayFromLast(const FrameRef& frame) {
  // This also stops the player; otherwise playFromLast() would return early on a running one.
  showFrame(frame);
  playFromLast(false);
}

void QXClipPlayer::stop() {
  playing_ = false;
  clock_->removeTask(*this);
}

void QXClipPlayer::addFrameScript(int frame, Callback script) {
  scriptFrame_ = frame;
  frameScript_ = std::move(script);
}

void QXClipPlayer::addLastFrameScript(Callback script) {
  addFrameScript(clip_ ? clip_->totalFrames() : 0, std::move(script));
}

void QXClipPlayer::update(int tick) {
  if (!clip_) return;
  // The clock restarted under us: count from its new start.
  if (tick < lastTick_) lastTick_ = 0;
  // At 20 ms a tick, two ticks make one 40 ms frame. A longer gap still steps one frame only, as
  // lastTick_ then jumps to the present tick.
  const double elapsed = static_cast<double>(tick - lastTick_) * clock_->currentDelayTime();
  if (elapsed < frameInterval_) return;
  showClipFrame(frame_);
  if (enterFrame_) {
    // The copy keeps the function alive while it runs, even if it clears enterFrame_, as dispose()
    // does.
    Callback keepAlive = enterFrame_;
    keepAlive(*this);
  }
  if (frameScript_ && frame_ == scriptFrame_) {
    Callback keepAlive = frameScript_;
    keepAlive(*this);
  }
  if (!clip_) return;  // disposed by a callback
  ++frame_;
  if (frame_ > clip_->totalFrames()) {
    if (once_) {
      // Back from one past the end, so frame_ stays a valid frame.
      frame_ = clip_->totalFrames();
      stop();
      return;
    }
    frame_ = 1;
  }
  lastTick_ = tick;
}

void QXClipPlayer::dispose() {
  stop();
  removed_ = {};
  clip_.reset();
  frameScript_ = nullptr;
  enterFrame_ = nullptr;
}
