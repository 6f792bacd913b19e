#pragma once
// The registry of playable sounds by id, for the whole run.
#include <map>
#include <memory>
#include <string>

class SoundBroker;

class SoundController {
 public:
  // The run's registry (QXSession::sndController), made at the first call.
  static SoundController& getInstance();

  void addSound(const std::string& id, std::shared_ptr<SoundBroker> sound);
  std::shared_ptr<SoundBroker> getSound(const std::string& id) const;
  void removeSound(const std::string& id);
  void removeAllSounds();
  void stop();
  void setVolume(double volume);
  void setMute(bool flag = true);
  bool mute() const { return isMute; }
  std::size_t size() const { return sounds.size(); }

 private:
  std::map<std::string, std::shared_ptr<SoundBroker>> sounds;
  bool isMute = false;
};
