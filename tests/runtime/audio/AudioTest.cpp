/*
 * Checks playback timing, volume and stopping on a silent back end. Time comes from a ManualClock
 * moved by loop_.advance, so results do not depend on real time. A loaded sound is played as a
 * channel and watched through onEnd.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/Loop.h"
#include "runtime/audio/Audio.h"

namespace {

using namespace runtime::audio;

class NullAudioTest : public ::testing::Test {
 protected:
  // Declaration order matters: loop_ is built from clock_, and audio_ from loop_.
  runtime::ManualClock clock_;
  runtime::Loop loop_{clock_};
  std::shared_ptr<AudioBackend> audio_ = makeNullAudio(loop_, 1000);
};

TEST_F(NullAudioTest, PlaybackRunsOnTheClockAndEndsOnce) {
  EXPECT_EQ(audio_->load({}), nullptr);
  auto sound = audio_->load({1, 2, 3});
  ASSERT_TRUE(sound);
  int ends = 0;
  auto channel = audio_->play(sound, 250, 2);  // 750 ms, then 1000 more
  channel->onEnd([&] { ++ends; });
  loop_.advance(500);
  EXPECT_DOUBLE_EQ(channel->positionMs(), 750);
  EXPECT_TRUE(channel->playing());
  // 500 + 1249 = 1749 ms, one short of the 1750 ms this playback lasts.
  loop_.advance(1249);
  EXPECT_EQ(ends, 0);
  loop_.advance(1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(channel->playing());
  loop_.advance(5000);
  EXPECT_EQ(ends, 1);
}

TEST_F(NullAudioTest, AStoppedPlaybackReportsNoEnd) {
  auto sound = audio_->load({1});
  int ends = 0;
  auto channel = audio_->play(sound, 0, 0);
  channel->onEnd([&] { ++ends; });
  channel->setVolume(3);
  EXPECT_EQ(channel->volume(), 1);
  loop_.advance(100);
  channel->stop();
  loop_.advance(2000);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(channel->playing());
}

TEST_F(NullAudioTest, OpeningWithoutADeviceStillGivesABackEnd) {
  // Has to be set before openAudio runs.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = openAudio(loop_);
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->load({0, 1, 2, 3}), nullptr) << "not a sound file";
}

}  // namespace
