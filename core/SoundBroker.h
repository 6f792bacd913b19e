/*
 * Volume, mute and paused position live here and not in the channel, so they outlast a playback
 * and apply to the next one.
 */
#pragma once
// One loaded sound and its current playback: one playback at a time.
#include <memory>

#include "runtime/audio/Audio.h"

// Must be owned by a shared_ptr: otherwise weak_from_this() is empty and a playback's end does not
// clear the channel.
class SoundBroker : public std::enable_shared_from_this<SoundBroker> {
 public:
  explicit SoundBroker(std::shared_ptr<runtime::audio::Sound> sound) : snd(std::move(sound)) {}
  ~SoundBroker();

  void play(double start = 0, int loops = 0);
  void stop();
  void pause();
  void resume();
  void setVolume(double volume);
  void setMute(bool flag = true);

  bool playing() const { return sndChannel != nullptr; }
  double getVolume() const { return volume; }
  bool getMute() const { return isMute; }
  const std::shared_ptr<runtime::audio::Channel>& channel() const { return sndChannel; }

 private:
  std::shared_ptr<runtime::audio::Sound> snd;
  std::shared_ptr<runtime::audio::Channel> sndChannel;
  double volume = 1;
  bool isMute = false;
  double position = 0;
};
