#pragma once
// The settings screen ("componentSetting", skin "SystemSettings" class
// "SettingPanel"): all sound, the music (sounds "1" and "2") and picture
// smoothing, each stored per user in the local cache at once and shown by
// its state clip (mc_sound, mc_music: "frame_disabled" when muted; mc_smooth:
// "frame_normal" when smoothing). The music switches do nothing while all
// sound is muted. btn_gold opens the gold-confirmation settings.
#include <string_view>

#include "ui/QXBaseComponent.h"

class SystemSettingComponent : public QXBaseComponent {
 public:
  static constexpr std::string_view SKIN = "SystemSettings";

  SystemSettingComponent();

  // The flags as stored (false when never stored).
  static bool storedFlag(std::string_view key);
  // The stored sound and music flags applied to the sound controller (the main scene at start).
  static void applyStoredSound();

  void setSoundMute(bool flag);
  void setMusicMute(bool flag);
  void setSmoothing(bool flag);

 protected:
  void initializeView() override;
  void onMouseClick(Event& event) override;

 private:
  void showState(std::string_view clip, bool normal);
};
