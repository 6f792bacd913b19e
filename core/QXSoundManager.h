#pragma once
// Two scene maps of sounds and the channels it started, with the player's
// mute choices. Only the battle's start calls it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/Audio.h"

class QXSoundManager {
 public:
  static constexpr int MAIN_SCENE = 1;
  static constexpr int BATTLE_SCENE = 2;

  struct ChannelRecord {
    std::string id;
    std::shared_ptr<runtime::audio::Channel> channel;
  };

  void addSound(const std::string& id, std::shared_ptr<runtime::audio::Sound> sound, int scene);
  void play(const std::string& id, int scene, int loops);
  void stop(const std::string& id);
  void cleanSnds(int scene);
  void setMute(bool flag = true);
  void setBGMusciMute(bool flag = true);
  void setMuteTag(bool flag) { muteFlag = flag; }
  void setBgMuteTag(bool flag) { bgMuteFlag = flag; }

  const std::vector<ChannelRecord>& getChannels() const { return channels; }

 private:
  std::map<std::string, std::shared_ptr<runtime::audio::Sound>>& mapOf(int scene) {
    return scene == MAIN_SCENE ? mainSndMap : battleSndMap;
  }
  static bool isMusic(const std::string& id);
  std::map<std::string, std::shared_ptr<runtime::audio::Sound>> mainSndMap;
  std::map<std::string, std::shared_ptr<runtime::audio::Sound>> battleSndMap;
  bool muteFlag = false;
  bool bgMuteFlag = false;
  std::vector<ChannelRecord> channels;
};
