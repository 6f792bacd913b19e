#pragma once
// What the sound classes use from the runtime: the audio back end and an
// asynchronous reader of application files. The entry application fills it;
// tests put in the null back end and their own reader.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/audio/Audio.h"

struct QXSoundServices {
  using Bytes = std::vector<std::uint8_t>;
  using ReadDone = std::function<void(std::optional<Bytes>)>;

  std::shared_ptr<runtime::audio::AudioBackend> audio;
  // Reads a file relative to the application directory; `done` runs later
  // on the event thread, with nullopt when the file cannot be read.
  std::function<void(const std::string& url, ReadDone done)> read;

  // The services of the current context.
  static QXSoundServices& current();
};
