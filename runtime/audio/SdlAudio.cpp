/*
 * Plays decoded sounds on SDL2_mixer channels and brings their end back to the loop. The mixer
 * reports a finished channel only by its index; onFinished posts that index to the loop, where the
 * matching SdlChannel is looked up and told. The backend refers to its channels weakly, so
 * dropping the last outside reference to a playback stops it. openAudio opens the device before it
 * constructs SdlAudio, whose destructor closes it again. gMutex guards gOpen, which tells
 * callbacks and posted tasks whether the backend still exists.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "runtime/Log.h"
#include "runtime/Loop.h"
#include "runtime/audio/Audio.h"

namespace runtime::audio {

namespace {

class SdlSound final : public Sound {
 public:
  SdlSound(Mix_Chunk* chunk, int bytesPerMs) : chunk_(chunk), bytesPerMs_(bytesPerMs) {}
  ~SdlSound() override { Mix_FreeChunk(chunk_); }
  double lengthMs() const override { return bytesPerMs_ > 0 ? static_cast<double>(chunk_->alen) / bytesPerMs_ : 0; }
  Mix_Chunk* chunk() const { return chunk_; }
  int bytesPerMs() const { return bytesPerMs_; }

 private:
  Mix_Chunk* chunk_;
  int bytesPerMs_;
};

class SdlAudio;

class SdlChannel final : public Channel {
 public:
  SdlChannel(int index, std::shared_ptr<SdlSound> sound, Mix_Chunk* part, double start)
      : index_(index), sound_(std::move(sound)), part_(part), start_(start), startedAt_(SDL_GetTicks64()) {}
  // The channel is halted before its part is freed, because the mixer reads from it while playing.
  // The part only borrows samples from the sound's chunk, which sound_ keeps alive until after
  // this body.
  ~SdlChannel() override {
    stop();
    if (part_ != nullptr) Mix_FreeChunk(part_);
  }
  void stop() override {
    if (!playing_) return;
    // Cleared before the halt: halting also triggers the finish callback, and finished() must then
    // find nothing left to report.
    playing_ = false;
    onEnd_ = nullptr;
    Mix_HaltChannel(index_);
  }
  bool playing() const override { return playing_; }
  double positionMs() const override {
    const double length = sound_->lengthMs();
    const double elapsed = start_ + static_cast<double>(SDL_GetTicks64() - startedAt_);
    return length > 0 ? std::fmod(elapsed, length) : 0;
  }
  double volume() const override { return volume_; }
  void setVolume(double v) override {
    volume_ = std::clamp(v, 0.0, 1.0);
    // Once the playback has ended, the mixer may give this index to another sound, whose volume
    // must not change. A volume of 0.5 becomes 64 of 128.
    if (playing_) Mix_Volume(index_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
  }
  void onEnd(std::function<void()> fn) override { onEnd_ = std::move(fn); }
  // On the loop, after the mixer said the channel finished.
  void finished() {
    if (!playing_) return;
    playing_ = false;
    // Moving the listener out first makes it run at most once and lets it set a new one meanwhile.
    if (auto fn = std::move(onEnd_)) fn();
  }
  int index() const { return index_; }

 private:
  int index_;
  std::shared_ptr<SdlSound> sound_;
  Mix_Chunk* part_;  // the chunk from the start position, or null
  double start_;
  std::uint64_t startedAt_;
  bool playing_ = true;
  double volume_ = 1;
  std::function<void()> onEnd_;
};

// The mixer is process-wide, and so is its finish callback.
std::mutex gMutex;
SdlAudio* gOpen = nullptr;

class SdlAudio final : public AudioBackend {
 public:
  SdlAudio(Loop& loop, int bytesPerMs) : loop_(loop), bytesPerMs_(bytesPerMs) {
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(32)));
    const std::lock_guard lock(gMutex);
    gOpen = this;
    Mix_ChannelFinished(&SdlAudio::onFinished);
  }
  ~SdlAudio() override {
    {
      // With gOpen null, a late callback posts nothing, and a task already posted returns before
      // it touches this object's members.
      const std::lock_guard lock(gMutex);
      gOpen = nullptr;
    }
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::shared_ptr<Sound> load(const std::vector<std::uint8_t>& bytes) override {
    // The size limit also keeps the cast to int below in range.
    if (bytes.empty() || bytes.size() > (64u << 20)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw, on failure too. The chunk holds its own decoded samples, so
    // the caller's bytes are not needed afterwards.
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) return nullptr;
    return std::make_shared<SdlSound>(chunk, bytesPerMs_);
  }

  std::shared_ptr<Channel> play(const std::shared_ptr<Sound>& sound, double startMs, int loops) override {
    auto sdl = std::dynamic_pointer_cast<SdlSound>(sound);
    if (!sdl) return nullptr;
    Mix_Chunk* source = sdl->chunk();
    Mix_Chunk* part = nullptr;
    const double start = std::clamp(startMs, 0.0, sdl->lengthMs());
    if (start > 0) {
      const int frame = 4;  // 16-bit stereo
      // Rounds down to a whole frame so that left and right samples stay paired: at 176 bytes per
      // ms, a start of 100.01 ms gives 17601, then 17600. The minimum keeps the offset inside the
      // chunk.
      const Uint32 offset = std::min<Uint32>(source->alen, static_cast<Uint32>(start * bytesPerMs_) / frame * frame);
      part = Mix_QuickLoad_RAW(source->abuf + offset, source->alen - offset);
    }
    // The mixer counts repeats after the first pass, so 3 loops become 2, and 0 or 1 become 0. The
    // -1 asks for any free channel.
    const int index = Mix_PlayChannel(-1, part != nullptr ? part : source, std::max(1, loops) - 1);
    if (index < 0) {
      if (part != nullptr) Mix_FreeChunk(part);
      return nullptr;
    }
    // A mixer channel keeps the volume of its previous playback, so it is reset to match the new
    // SdlChannel's initial 1.
    Mix_Volume(index, MIX_MAX_VOLUME);
    auto channel = std::make_shared<SdlChannel>(index, sdl, part, start);
    if (static_cast<std::size_t>(index) >= channels_.size()) channels_.resize(static_cast<std::size_t>(index) + 1);
    channels_[static_cast<std::size_t>(index)] = channel;
    return channel;
  }
  bool silent() const override { return false; }

 private:
  // Runs on the mixer's thread: hand the news to the loop.
  static void onFinished(int index) {
    const std::lock_guard lock(gMutex);
    if (gOpen == nullptr) return;
    SdlAudio* self = gOpen;
    self->loop_.post([self, index] {
      std::shared_ptr<SdlChannel> channel;
      {
        const std::lock_guard inner(gMutex);
        if (gOpen != self || index < 0 || static_cast<std::size_t>(index) >= self->channels_.size()) return;
        // The strong reference is declared outside the locked block and finished() runs after it.
        // A listener or destructor may halt a channel, which calls onFinished on this same thread,
        // and that would deadlock on a held gMutex.
        channel = self->channels_[static_cast<std::size_t>(index)].lock();
      }
      if (channel) channel->finished();
    });
  }

  Loop& loop_;
  int bytesPerMs_;
  std::vector<std::weak_ptr<SdlChannel>> channels_;
};

}  // namespace

std::shared_ptr<AudioBackend> openAudio(Loop& loop) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    runtime::trace(LogLevel::Info, std::string("audio: no device, sound is silent: ") + SDL_GetError());
    return makeNullAudio(loop);
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
    runtime::trace(LogLevel::Info, std::string("audio: the mixer does not open, sound is silent: ") + Mix_GetError());
    // Balances the successful SDL_InitSubSystem above, since no SdlAudio will exist to do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return makeNullAudio(loop);
  }
  Mix_Init(MIX_INIT_MP3);
  int frequency = 44100, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&frequency, &format, &channels);
  // For 44100 Hz, two channels and 16 bits this is 176400 / 1000, cut to 176 by integer division.
  const int bytesPerMs = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) / 1000;
  return std::make_shared<SdlAudio>(loop, bytesPerMs);
}

}  // namespace runtime::audio
