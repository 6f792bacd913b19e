/*
 * Times playbacks on the loop's clock without producing sound. Playing a sound works out how long
 * all its passes last and sets a single loop timer for that time; when it fires, the channel is
 * marked as ended and its listener runs. The position is not stored but computed from the clock
 * when asked for.
 */
#include <algorithm>
#include <cmath>

#include "runtime/Loop.h"
#include "runtime/audio/Audio.h"

namespace runtime::audio {

namespace {

class NullSound final : public Sound {
 public:
  explicit NullSound(double length) : length_(length) {}
  double lengthMs() const override { return length_; }

 private:
  double length_;
};

class NullChannel final : public Channel, public std::enable_shared_from_this<NullChannel> {
 public:
  NullChannel(Loop& loop, double length, double start, int loops)
      : loop_(loop), length_(length), start_(std::clamp(start, 0.0, length)), loops_(std::max(1, loops)),
        startedAt_(loop.nowMs()) {}
  ~NullChannel() override { loop_.cancelTimer(timer_); }

  void begin() {
    // The first pass covers what is left after the start position, the later ones the full length:
    // length 1000, start 250 and 3 loops give 750 + 2000 = 2750 ms.
    const double total = (length_ - start_) + length_ * (loops_ - 1);
    // The timer holds the channel weakly, so a pending timer does not keep a dropped playback
    // alive. This needs an owning shared_ptr, so it cannot be done in the constructor.
    std::weak_ptr<NullChannel> self = weak_from_this();
    timer_ = loop_.addTimer(static_cast<std::int64_t>(std::ceil(total)), [self] {
      if (auto channel = self.lock()) channel->finish();
    });
  }
  void stop() override {
    loop_.cancelTimer(timer_);
    playing_ = false;
  }
  bool playing() const override { return playing_; }
  double positionMs() const override {
    if (length_ <= 0) return 0;
    // Wraps at each pass: start 250 and 900 ms elapsed in a sound of 1000 give 150.
    return std::fmod(start_ + static_cast<double>(loop_.nowMs() - startedAt_), length_);
  }
  double volume() const override { return volume_; }
  void setVolume(double v) override { volume_ = std::clamp(v, 0.0, 1.0); }
  void onEnd(std::function<void()> fn) override { onEnd_ = std::move(fn); }

 private:
  void finish() {
    playing_ = false;
    // Calls a copy, so a listener that sets another onEnd does not destroy the function being run.
    if (auto fn = onEnd_) fn();
  }
  Loop& loop_;
  double length_, start_;
  int loops_;
  std::int64_t startedAt_;
  Loop::TimerId timer_ = 0;
  bool playing_ = true;
  double volume_ = 1;
  std::function<void()> onEnd_;
};

class NullAudio final : public AudioBackend {
 public:
  NullAudio(Loop& loop, double length) : loop_(loop), length_(length) {}
  std::shared_ptr<Sound> load(const std::vector<std::uint8_t>& bytes) override {
    if (bytes.empty()) return nullptr;
    return std::make_shared<NullSound>(length_);
  }
  std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops) override {
    if (!sound) return nullptr;
    auto channel = std::make_shared<NullChannel>(loop_, sound->lengthMs(), startMs, loops);
    channel->begin();
    return channel;
  }
  bool silent() const override { return true; }

 private:
  Loop& loop_;
  double length_;
};

}  // namespace

std::shared_ptr<AudioBackend> makeNullAudio(Loop& loop, double lengthMs) {
  return std::make_shared<NullAudio>(loop, lengthMs);
}

}  // namespace runtime::audio
