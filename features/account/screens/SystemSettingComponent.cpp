/*
 * Keeps three player choices in step between the stored flags, what they govern and the skin's
 * state clips. The screen holds no copy of the flags: drawing and clicks read them afresh through
 * storedFlag. Each setter changes all three places, while applyStoredSound brings the sound
 * controller to the stored flags without needing a screen.
 */
#include "features/account/screens/SystemSettingComponent.h"

#include "core/QXGlobaldef.h"
#include "core/QXLocalCacheUtil.h"
#include "core/QXSession.h"
#include "core/SoundBroker.h"
#include "core/SoundController.h"
#include "enum/ComponentType.h"
#include "runtime/Log.h"
#include "ui/QXCompomentManager.h"
#include "ui/QXComponentClasses.h"
#include "core/QXCoreServices.h"

namespace {
void store(std::string_view key, bool flag) {
  // With no local cache nothing is stored, though the calling setter still applies the choice.
  if (const auto& cache = QXSession::localCache()) cache->setData(key, runtime::amf::Value(flag));
}

void muteMusic(bool flag) {
  SoundController& sounds = SoundController::getInstance();
  // A track the controller does not hold is skipped, and the flag is not remembered for it here.
  for (const char* id : {"1", "2"})
    if (auto sound = sounds.getSound(id)) sound->setMute(flag);
}
}  // namespace

SystemSettingComponent::SystemSettingComponent() {
  setAssetId(std::string(SKIN));
  setAssetName("SettingPanel");
}

bool SystemSettingComponent::storedFlag(std::string_view key) {
  const auto& cache = QXSession::localCache();
  return cache && cache->getData(key, runtime::amf::Value(false)).toBool();
}

void SystemSettingComponent::applyStoredSound() {
  SoundController::getInstance().setMute(storedFlag(QXGlobaldef::MUTE_TAG));
  // Either flag silences the music: with all sound muted and the music flag unset, both tracks
  // still get true.
  muteMusic(storedFlag(QXGlobaldef::MUTE_TAG) || storedFlag(QXGlobaldef::BG_MUTE_TAG));
}

void SystemSettingComponent::initializeView() {
  const bool soundMuted = storedFlag(QXGlobaldef::MUTE_TAG);
  const bool smooth = storedFlag(QXGlobaldef::PIC_SMOOTH);
  // The music clip follows the rule of applyStoredSound, so it shows normal only when neither flag
  // is set.
  showState("mc_music", !storedFlag(QXGlobaldef::BG_MUTE_TAG) && !soundMuted);
  showState("mc_sound", !soundMuted);
  showState("mc_smooth", smooth);
  QXSession::setBITMAP_SMOOTHING(smooth);
  QXCompomentManager::adjustComponentPosition(*this);
  runtime::trace(runtime::LogLevel::Info, std::string("[ui]settings shown sound ") + (soundMuted ? "muted" : "on") +
                                              " music " + (storedFlag(QXGlobaldef::BG_MUTE_TAG) ? "muted" : "on"));
}

void SystemSettingComponent::showState(std::string_view clip, bool normal) {
  auto* state = mainClip() ? dynamic_cast<runtime::display::Clip*>(mainClip()->childByName(clip)) : nullptr;
  // A skin without the named clip is passed over, and the setting itself still takes effect.
  if (state != nullptr) state->gotoAndStop(normal ? "frame_normal" : "frame_disabled");
}

void SystemSettingComponent::setSoundMute(bool flag) {
  SoundController::getInstance().setMute(flag);
  store(QXGlobaldef::MUTE_TAG, flag);
  showState("mc_sound", !flag);
}

void SystemSettingComponent::setMusicMute(bool flag) {
  muteMusic(flag);
  store(QXGlobaldef::BG_MUTE_TAG, flag);
  showState("mc_music", !flag);
}

void SystemSettingComponent::setSmoothing(bool flag) {
  showState("mc_smooth", flag);
  store(QXGlobaldef::PIC_SMOOTH, flag);
  QXSession::setBITMAP_SMOOTHING(flag);
}

void SystemSettingComponent::onMouseClick(Event& event) {
  QXBaseComponent::onMouseClick(event);
  const std::string_view name = targetName(event);
  // Read before a setter runs, so the music branches judge the state that the click met.
  const bool soundMuted = storedFlag(QXGlobaldef::MUTE_TAG);
  if (name == "btn_gold") {
    if (QXComponentClasses::instance().find("ConsumTipComponent") != nullptr)
      QXCoreServices::ui().openComponent(ComponentType::COMPONENT_GOLD_WITH_TIP, "ConsumTipComponent",
                                         runtime::amf::Value::null(), true, "parent");
  } else if (name == "btn_sound") {
    // Music follows the master switch both ways. Sound off stores both flags as true and sound on
    // stores both as false, so music that was off beforehand comes back on too.
    setSoundMute(true);
    setMusicMute(true);
  } else if (name == "btn_sound_mute") {
    setSoundMute(false);
    setMusicMute(false);
  } else if (name == "btn_music" && !soundMuted) {
    setMusicMute(true);
  } else if (name == "btn_music_mute" && !soundMuted) {
    setMusicMute(false);
  } else if (name == "btn_fix") {
    setSmoothing(false);
  } else if (name == "btn_smooth") {
    setSmoothing(true);
  } else {
    // A music click while all sound is muted also ends here, without a trace line.
    return;
  }
  runtime::trace(runtime::LogLevel::Info, "[ui]settings " + std::string(name) + " sound " +
                                              (storedFlag(QXGlobaldef::MUTE_TAG) ? "muted" : "on") + " music " +
                                              (storedFlag(QXGlobaldef::BG_MUTE_TAG) ? "muted" : "on"));
}
