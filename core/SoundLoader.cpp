/*
 * Reads each file, turns its bytes into a sound and registers a broker for it; success and failure
 * alike count as finished, and the count reaching the list's length fires the completion
 * callbacks.
 */
#include "core/SoundLoader.h"

#include "core/LOGGER.h"
#include "core/QXSoundServices.h"
#include "core/SoundBroker.h"
#include "core/SoundController.h"

void SoundLoader::loadSounds(const std::vector<Entry>& list) {
  // Both are set before the loop, because a read may finish inside loadSound().
  len = static_cast<int>(list.size());
  counter = 0;
  for (const Entry& e : list) loadSound(e.id, e.url);
}

void SoundLoader::loadSound(const std::string& id, const std::string& url) {
  auto loader = std::make_shared<SndLoader>(SndLoader{id, url});
  loaders.push_back(loader);
  auto& services = QXSoundServices::current();
  std::weak_ptr<SoundLoader> self = weak_from_this();
  const auto done = [self, loader](std::optional<QXSoundServices::Bytes> bytes) {
    auto owner = self.lock();
    // A gone owner or a second answer for the same file is ignored, so no file counts twice.
    if (!owner || loader->done) return;
    loader->done = true;
    auto& audio = QXSoundServices::current().audio;
    auto sound = bytes && audio ? audio->load(*bytes) : nullptr;
    if (sound) {
      SoundController::getInstance().addSound(loader->id, std::make_shared<SoundBroker>(std::move(sound)));
    } else {
      LOGGER_ERROR("[SoundLoader.onIoError] io error:", loader->url);
    }
    owner->finished();
  };
  if (!services.read) {
    done(std::nullopt);
    return;
  }
  services.read(url, done);
}

void SoundLoader::finished() {
  ++counter;
  if (counter == len) {
    complete_.forEach([](const runtime::CallbackList::Callback& fn) { fn(); });
  }
}
