/*
 * Checks the playback state of an AudioSource as world steps advance game time, and the gain an
 * AudioMixer derives from decibels. The fixture puts one source with a 0.5 s tone into a world; a
 * test starts it with Play and moves time on with Run. The mixer test needs no steps, since
 * SetFloat shows in MasterGain at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

using Platform::AudioClip;
using Platform::AudioSource;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// A clip of one note of that length.
Platform::AudioClipPtr Clip(float seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->voices.push_back({.notes = {{440.0f, seconds, 0.0f}}});
  return clip;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    source = &world.CreateGameObject("Speaker").AddComponent<AudioSource>();
    source->clip = Clip(0.5f);
  }
  // Steps whole frames until the time is reached. The 1e-9 keeps a rounding error in the summed
  // frame times from adding a frame: 0.45 s is 27 frames, even if their sum falls a hair short.
  void Run(double seconds) {
    const double until = world.GetTime().time() + seconds;
    while (world.GetTime().time() + 1e-9 < until) world.Step(FRAME);
  }

  Platform::World world;
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInGameTime) {
  source->Play();
  Run(0.45);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.45f, FRAME + 1e-4);
  Run(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongItPlays) {
  source->SetPitch(2.0f);
  source->Play();
  Run(0.3);
  EXPECT_FALSE(source->isPlaying()) << "twice as fast: 0.25 s";
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndAPlayRestartsIt) {
  source->loop = true;
  source->Play();
  Run(1.2);
  EXPECT_TRUE(source->isPlaying());
  // Two full rounds of 0.5 s fit into 1.2 s, which leaves 0.2 s; the tolerance is about one frame.
  EXPECT_NEAR(source->time(), 0.2f, FRAME + 1e-4);
  const auto plays = source->playCount();
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(source->playCount(), plays + 1);
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndPlaysOnAwakeWhenEnabledAgain) {
  source->playOnAwake = true;
  source->loop = true;
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying()) << "a disabled source does not play";
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST(AudioMixerTest, TheExposedMasterVolumeSetsTheGainAndMinusEightyIsSilence) {
  Platform::World world;
  auto& mixer = world.CreateGameObject("Mixer").AddComponent<Platform::AudioMixer>();
  EXPECT_FALSE(mixer.SetFloat("MasterVolume", -6.0f)) << "nothing exposed yet";
  mixer.exposedMasterVolume = "MasterVolume";
  EXPECT_FALSE(mixer.SetFloat("Music", -6.0f));
  EXPECT_FLOAT_EQ(mixer.MasterGain(), 1.0f);

  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0f));
  // Decibels become a factor of 10^(dB / 20): 10^(-0.3) is about 0.501.
  EXPECT_NEAR(mixer.MasterGain(), 0.501f, 1e-3f);
  float decibels = 0.0f;
  ASSERT_TRUE(mixer.GetFloat("MasterVolume", decibels));
  EXPECT_EQ(decibels, -6.0f);

  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -80.0f));
  EXPECT_EQ(mixer.MasterGain(), 0.0f);
  // A value below the floor is accepted but stored as -80.
  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -200.0f));
  EXPECT_EQ(mixer.masterVolume, -80.0f);
}
