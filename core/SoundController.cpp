/*
 * Registers sounds by id and passes stop, volume and mute on to each; mute is also remembered for
 * sounds added later, while a volume reaches only those registered at the time.
 */
#include "core/SoundController.h"

#include <vector>

#include "core/QXSession.h"
#include "core/SoundBroker.h"

SoundController& SoundController::getInstance() {
  auto& registry = QXSession::sndController();
  if (!registry) registry = std::make_shared<SoundController>();
  return *registry;
}

void SoundController::addSound(const std::string& id, std::shared_ptr<SoundBroker> sound) {
  if (!sound) return;
  sound->setMute(isMute);
  // An id already in use gets the new sound; the old one stops once its last owner lets go.
  sounds[id] = std::move(sound);
}

std::shared_ptr<SoundBroker> SoundController::getSound(const std::string& id) const {
  auto it = sounds.find(id);
  return it == sounds.end() ? nullptr : it->second;
}

void SoundController::removeSound(const std::string& id) {
  auto it = sounds.find(id);
  if (it == sounds.end()) return;
  it->second->stop();
  sounds.erase(it);
}

void SoundController::removeAllSounds() {
  std::vector<std::string> ids;
  // Ids are copied first, since removeSound() erases from the map being walked.
  for (const auto& [id, sound] : sounds) ids.push_back(id);
  for (const auto& id : ids) removeSound(id);
}

void SoundController::stop() {
  for (auto& [id, sound] : sounds) sound->stop();
}

void SoundController::setVolume(double volume) {
  for (auto& [id, sound] : sounds) sound->setVolume(volume);
}

void SoundController::setMute(bool flag) {
  isMute = flag;
  for (auto& [id, sound] : sounds) sound->setMute(flag);
}
