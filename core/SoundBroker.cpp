/*
 * Plays the sound on at most one channel: starting stops the old one first, and pausing is a stop
 * that remembers the position.
 */
#include "core/SoundBroker.h"

#include <algorithm>

#include "core/QXSoundServices.h"

SoundBroker::~SoundBroker() { stop(); }

void SoundBroker::play(double start, int loops) {
  stop();
  if (volume <= 0 || !snd) return;
  auto& audio = QXSoundServices::current().audio;
  if (!audio) return;
  sndChannel = audio->play(snd, start, loops);
  if (!sndChannel) return;  // no channel free: nothing plays
  std::weak_ptr<SoundBroker> self = weak_from_this();
  std::weak_ptr<runtime::audio::Channel> channel = sndChannel;
  // Holds weak references only, so the callback keeps neither broker nor channel alive; a late end
  // of a replaced channel fails the comparison and leaves the new one in place.
  sndChannel->onEnd([self, channel] {
    auto broker = self.lock();
    if (broker && broker->sndChannel == channel.lock()) broker->sndChannel.reset();
  });
  sndChannel->setVolume(isMute ? 0 : volume);
}

void SoundBroker::stop() {
  if (!sndChannel) return;
  sndChannel->stop();
  sndChannel.reset();
}

void SoundBroker::pause() {
  if (!sndChannel) return;
  // Read first, because stop() drops the channel.
  position = sndChannel->positionMs();
  stop();
}

void SoundBroker::resume() { play(position, 0); }

void SoundBroker::setVolume(double v) {
  volume = std::clamp(v, 0.0, 1.0);
  // A muted playback stays silent; the volume shows once it is unmuted.
  if (sndChannel && !isMute) sndChannel->setVolume(volume);
}

void SoundBroker::setMute(bool flag) {
  isMute = flag;
  if (sndChannel) sndChannel->setVolume(flag ? 0 : volume);
}
