#pragma once
// Sound playback behind one interface: SDL2_mixer when an audio device
// opens, otherwise a null back end that plays silently on the loop's clock,
// so that playback still ends, has a position and reports its end.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace runtime {
class Loop;
}

namespace runtime::audio {

// A decoded sound; shared by all its playbacks.
class Sound {
 public:
  virtual ~Sound() = default;
  virtual double lengthMs() const = 0;
};

// One playback.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual void stop() = 0;
  virtual bool playing() const = 0;
  // Where the playback is in the sound, in milliseconds.
  virtual double positionMs() const = 0;
  virtual double volume() const = 0;
  virtual void setVolume(double volume) = 0;  // 0 to 1
  // Called on the loop when the playback ends by itself (not after stop).
  virtual void onEnd(std::function<void()> fn) = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Null when the bytes are not a sound this back end can play.
  virtual std::shared_ptr<Sound> load(const std::vector<std::uint8_t>& bytes) = 0;
  // Plays from `startMs`, `loops` times in all (0 and 1 both mean once);
  // null when no channel is free.
  virtual std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops) = 0;
  virtual bool silent() const = 0;
};

// The null back end: any non-empty bytes load as a sound of `lengthMs`.
std::shared_ptr<AudioBackend> makeNullAudio(Loop& loop, double lengthMs = 1000);

// SDL2_mixer, or the null back end when no device opens (SDL_AUDIODRIVER
// may name the "dummy" driver).
std::shared_ptr<AudioBackend> openAudio(Loop& loop);

}  // namespace runtime::audio
