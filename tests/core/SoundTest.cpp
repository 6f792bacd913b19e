/*
 * Exercises loading, playback and muting with neither a sound device nor files. Reads are held
 * back until a test answers them, so it picks their order and outcome, and a playback moves on
 * only when the loop is advanced. A loaded sound lasts 1000 ms here, which the timing checks count
 * on. SoundLoader fills the SoundController registry, while QXSoundManager keeps scene sounds and
 * their channels with mute flags of its own.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/QXContext.h"
#include "core/QXGlobaldef.h"
#include "core/QXSession.h"
#include "core/QXSoundManager.h"
#include "core/QXSoundServices.h"
#include "core/SoundBroker.h"
#include "core/SoundController.h"
#include "core/SoundLoader.h"
#include "runtime/Loop.h"

namespace {

// Null audio on a manual clock; file reads wait until the test answers them.
class SoundTest : public ::testing::Test {
 protected:
  // The members exist before this body runs, so context_ is already current through scope_ when
  // the services are replaced.
  SoundTest() {
    auto& services = QXSoundServices::current();
    services.audio = runtime::audio::makeNullAudio(loop_, 1000);
    services.read = [this](const std::string& url, QXSoundServices::ReadDone done) {
      pending_[url] = std::move(done);
    };
  }
  // The callback is moved out and its entry erased before the call, so it may start another read
  // of the same url. No bytes stands for a failed read; a url nobody asked for makes at() throw.
  void answer(const std::string& url, bool ok) {
    auto done = std::move(pending_.at(url));
    pending_.erase(url);
    done(ok ? std::optional<QXSoundServices::Bytes>(QXSoundServices::Bytes{1, 2, 3}) : std::nullopt);
  }
  std::shared_ptr<SoundBroker> broker() {
    return std::make_shared<SoundBroker>(QXSoundServices::current().audio->load({1}));
  }

  // The loop needs the clock and the scope needs the context, so each pair must stay in this
  // order.
  runtime::ManualClock clock_;
  runtime::Loop loop_{clock_};
  QXContext context_;
  QXContext::Scope scope_{context_};
  std::map<std::string, QXSoundServices::ReadDone> pending_;
};

TEST_F(SoundTest, ThreeLoadsWithOneFailureGiveTwoSoundsAndOneCompletion) {
  auto loader = std::make_shared<SoundLoader>();
  int completions = 0;
  auto sub = loader->onAllSndLoadComplete([&] { ++completions; });
  loader->loadSounds({{"girl_hurt", "rsc/res/sounds/girl_hurt.mp3"},
                      {"bear_roar", "rsc/res/sounds/bear_roar.mp3"},
                      {"2", "rsc/res/sounds/2.mp3"}});
  EXPECT_TRUE(loader->isLoading());
  answer("rsc/res/sounds/2.mp3", true);  // any order
  answer("rsc/res/sounds/bear_roar.mp3", false);
  // Two of three reads are answered, one of them with a failure; the loader still waits for the
  // last.
  EXPECT_EQ(completions, 0);
  answer("rsc/res/sounds/girl_hurt.mp3", true);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(loader->isLoading());
  auto& registry = SoundController::getInstance();
  // A failed read counts toward completion but registers nothing, so 2 of the 3 sounds remain.
  EXPECT_EQ(registry.size(), 2u);
  EXPECT_NE(registry.getSound("2"), nullptr);
  EXPECT_EQ(registry.getSound("bear_roar"), nullptr);
  EXPECT_EQ(QXSession::sndController().get(), &registry);
}

TEST_F(SoundTest, AnEmptyListNeverCompletes) {
  auto loader = std::make_shared<SoundLoader>();
  int completions = 0;
  auto sub = loader->onAllSndLoadComplete([&] { ++completions; });
  // With no read to answer, the completion never comes, so a caller must not wait for it after an
  // empty list.
  loader->loadSounds({});
  EXPECT_FALSE(loader->isLoading());
  EXPECT_EQ(completions, 0);
}

TEST_F(SoundTest, MuteVolumeAndAReplayCuttingTheSameSoundShort) {
  auto& registry = SoundController::getInstance();
  registry.setMute(true);
  registry.addSound("girl_hurt", broker());
  auto hurt = registry.getSound("girl_hurt");
  hurt->play(0, 1);
  // Muting does not prevent playback: the channel runs at volume 0, so unmuting in the middle
  // makes it audible. A sound's own volume of 0, tried at the end, starts nothing.
  ASSERT_TRUE(hurt->playing());
  EXPECT_EQ(hurt->channel()->volume(), 0) << "registered after the registry was muted";
  registry.setMute(false);
  EXPECT_EQ(hurt->channel()->volume(), 1);
  registry.setVolume(0.5);
  EXPECT_EQ(hurt->channel()->volume(), 0.5);

  // Kept because the next play() gives the sound a new channel, and the old one could no longer be
  // reached through it.
  auto first = hurt->channel();
  loop_.advance(300);
  hurt->play(0, 1);
  EXPECT_FALSE(first->playing()) << "the second playback cut the first";
  EXPECT_TRUE(hurt->playing());
  loop_.advance(1000);
  EXPECT_FALSE(hurt->playing()) << "it ended by itself";

  auto silent = broker();
  silent->setVolume(0);
  silent->play(0, 1);
  EXPECT_FALSE(silent->playing()) << "volume 0 plays nothing";
}

TEST_F(SoundTest, PauseAndResumeGoOnFromThePosition) {
  auto music = broker();
  music->play(0, 999);
  loop_.advance(400);
  music->pause();
  EXPECT_FALSE(music->playing());
  // Paused time does not count: the position is still 400 ms after these 5 seconds.
  loop_.advance(5000);
  music->resume();
  ASSERT_TRUE(music->playing());
  EXPECT_DOUBLE_EQ(music->channel()->positionMs(), 400);
  // 400 + 599 = 999 ms, one short of the end. The next millisecond finishes the sound, although
  // play() had asked for 999 rounds.
  loop_.advance(599);
  EXPECT_TRUE(music->playing());
  loop_.advance(1);
  EXPECT_FALSE(music->playing()) << "resumed once, not looped";
}

TEST_F(SoundTest, RemoveAllSoundsStopsTheMusic) {
  auto& registry = SoundController::getInstance();
  registry.addSound(std::string(QXGlobaldef::MAIN_SCENE_MUSIC), broker());
  auto music = registry.getSound("1");
  music->play(0, 999);
  // Held here because the registry drops the sound, and the test still has to see that its channel
  // was stopped.
  auto channel = music->channel();
  registry.removeAllSounds();
  EXPECT_FALSE(channel->playing());
  EXPECT_EQ(registry.getSound("1"), nullptr);
  registry.setMute(true);
  registry.removeAllSounds();
  EXPECT_TRUE(registry.mute()) << "the mute state outlives the sounds";
}

TEST_F(SoundTest, SceneSoundsFollowPlayMusicAndTheMuteFlags) {
  QXSoundManager manager;
  auto sound = QXSoundServices::current().audio->load({1});
  manager.addSound("1", sound, QXSoundManager::MAIN_SCENE);
  manager.addSound("bear_roar", sound, QXSoundManager::BATTLE_SCENE);
  QXSession::playMusic() = false;
  manager.play("1", QXSoundManager::MAIN_SCENE, 999);
  // With playMusic off no channel is created. The background mute below differs: its channel
  // exists at volume 0.
  EXPECT_TRUE(manager.getChannels().empty());
  QXSession::playMusic() = true;
  manager.setBgMuteTag(true);
  manager.play("1", QXSoundManager::MAIN_SCENE, 999);
  manager.play("bear_roar", QXSoundManager::BATTLE_SCENE, 1);
  manager.play("bear_roar", QXSoundManager::MAIN_SCENE, 1);  // not in that map
  ASSERT_EQ(manager.getChannels().size(), 2u);
  EXPECT_EQ(manager.getChannels()[0].channel->volume(), 0);
  // The background mute leaves battle sounds alone; only setMute silences this one too.
  EXPECT_EQ(manager.getChannels()[1].channel->volume(), 1);
  manager.setMute(true);
  EXPECT_EQ(manager.getChannels()[1].channel->volume(), 0);
  auto music = manager.getChannels()[0].channel;
  manager.stop("1");
  EXPECT_FALSE(music->playing());
  // bear_roar was played from the battle scene and never stopped by name, yet cleaning the main
  // scene leaves no channel listed.
  manager.cleanSnds(QXSoundManager::MAIN_SCENE);
  EXPECT_TRUE(manager.getChannels().empty());
}

}  // namespace
