/*
 * Keeps sounds by scene and id and plays them through the current context's audio back end. A
 * started channel is remembered under its id alone, whatever the scene, and stop, cleanSnds and
 * both mute setters reach playing sounds only through those records.
 */
#include "core/QXSoundManager.h"

#include <algorithm>

#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "core/QXSoundServices.h"

bool QXSoundManager::isMusic(const std::string& id) {
  return id == QXGlobaldef::MAIN_SCENE_MUSIC || id == QXGlobaldef::MAIN_BATTLE_MUSIC;
}

void QXSoundManager::addSound(const std::string& id, std::shared_ptr<runtime::audio::Sound> sound, int scene) {
  mapOf(scene)[id] = std::move(sound);
}

void QXSoundManager::play(const std::string& id, int scene, int loops) {
  // Holds back every sound, not just the two music ids.
  if (!QXSession::playMusic()) return;
  auto& map = mapOf(scene);
  auto it = map.find(id);
  auto& audio = QXSoundServices::current().audio;
  if (it == map.end() || !audio) return;
  auto channel = audio->play(it->second, 0, loops);
  if (!channel) return;
  // A muted sound still starts, at volume 0, so a later unmute can make it heard partway through.
  if (muteFlag || (bgMuteFlag && isMusic(id))) channel->setVolume(0);
  // The channel remembered before for the id goes on playing, forgotten.
  auto known = std::find_if(channels.begin(), channels.end(), [&](const ChannelRecord& r) { return r.id == id; });
  if (known != channels.end()) known->channel = std::move(channel);
  else channels.push_back({id, std::move(channel)});
}

void QXSoundManager::stop(const std::string& id) {
  auto known = std::find_if(channels.begin(), channels.end(), [&](const ChannelRecord& r) { return r.id == id; });
  if (known == channels.end()) return;
  if (known->channel) known->channel->stop();
  channels.erase(known);
}

void QXSoundManager::cleanSnds(int scene) {
  mapOf(scene).clear();
  // The records are not told apart by scene, so channels started from other scenes stop here too.
  for (auto& r : channels)
    if (r.channel) r.channel->stop();
  channels.clear();
}

void QXSoundManager::setMute(bool flag) {
  muteFlag = flag;
  for (auto& r : channels)
    if (r.channel) r.channel->setVolume(flag ? 0 : 1);
}

void QXSoundManager::setBGMusciMute(bool flag) {
  bgMuteFlag = flag;
  for (auto& r : channels)
    if (r.channel && isMusic(r.id)) r.channel->setVolume(flag ? 0 : 1);
}
