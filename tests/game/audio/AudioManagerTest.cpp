/*
 * Checks how the audio manager picks sources, recordings, pitch and volume, and how it fades
 * music, in a world stepped by hand. The fixture builds a fresh manager with synthetic clips for
 * each test. A test asks the manager for a sound or track, advances time with Run where clips must
 * end or fades progress, and reads the result from the sources themselves. Sound effects use the
 * pool, music its own source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

using GAME::Audio::AudioGroup;
using GAME::Audio::AudioManager;
using GAME::Audio::MusicClip;
using GAME::Audio::MusicGroup;
using GAME::Audio::SoundClip;
using Platform::AudioSource;

namespace {

// A full fade of 0.5 s changes the volume by about 0.033 per frame, so the tolerance of 0.05 used
// below allows for one frame.
constexpr double FRAME = 1.0 / 60.0;

// The single note's length is the clip's length, which decides when a source falls idle again.
Platform::AudioClipPtr Clip(const std::string& name, float seconds) {
  auto clip = std::make_shared<Platform::AudioClip>();
  clip->name = name;
  clip->voices.push_back({.notes = {{440.0f, seconds, 0.0f}}});
  return clip;
}

// An audio manager with a pool of three sources and a music source:
// AddItem and Buy have one recording each (1 s long), MoneyAdd three, Garbage none.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    Platform::GameObject& object = world.CreateGameObject("Audio");
    // Stays inactive until the sources and groups are filled in, so that the manager does not wake
    // up with empty lists.
    object.SetActive(false);
    audio = &object.AddComponent<AudioManager>();
    for (int i = 0; i < 3; ++i) {
      sources.push_back(&world.CreateGameObject("Source" + std::to_string(i)).AddComponent<AudioSource>());
      // Both lists are filled in the same order, so index i in a test is source i of the manager's
      // pool.
      audio->generalSources.emplace_back(sources.back());
    }
    music = &world.CreateGameObject("Music").AddComponent<AudioSource>();
    music->loop = true;
    audio->musicSource = music;
    audio->audioGroups = {
        AudioGroup{SoundClip::AddItem, {Clip("pop", 1.0f)}, 0.5f},
        AudioGroup{SoundClip::Buy, {Clip("tick", 1.0f)}, 1.0f},
        AudioGroup{SoundClip::MoneyAdd, {Clip("coin-a", 1.0f), Clip("coin-b", 1.0f), Clip("coin-c", 1.0f)}, 1.0f},
        AudioGroup{SoundClip::Garbage, {}, 1.0f},
    };
    audio->musicGroups = {MusicGroup{MusicClip::Main, {Clip("theme", 30.0f), Clip("theme-2", 30.0f)}, 0.6f}};
    object.SetActive(true);
  }
  // Indices of the sources playing that clip.
  std::vector<int> Playing(const std::string& clip) const {
    std::vector<int> playing;
    for (int i = 0; i < 3; ++i) {
      // The clip is read only from a playing source, as an idle one may not have been given any.
      if (sources[i]->isPlaying() && sources[i]->clip->name == clip) playing.push_back(i);
    }
    return playing;
  }
  void Run(double seconds) {
    // The small margin in the loop absorbs rounding in the summed frame times: 0.25 s stays 15
    // frames even if the sum lands just below it.
    const double until = world.GetTime().time() + seconds;
    while (world.GetTime().time() + 1e-9 < until) world.Step(FRAME);
  }

  Platform::World world;
  AudioManager* audio = nullptr;
  std::vector<AudioSource*> sources;
  AudioSource* music = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, LongSoundsTakeTheFirstIdleSourceFromOneAndThenSourceZero) {
  audio->PlayLongSound(SoundClip::Buy);
  EXPECT_EQ(Playing("tick"), std::vector<int>{1});
  audio->PlayLongSound(SoundClip::Buy);
  EXPECT_EQ(Playing("tick"), (std::vector<int>{1, 2}));
  audio->PlayLongSound(SoundClip::Buy);
  EXPECT_EQ(Playing("tick"), (std::vector<int>{0, 1, 2}));
  // Outlasts the 1 s clips, so all three sources are idle and the search begins at source 1 again.
  Run(1.1);
  audio->PlayLongSound(SoundClip::Buy);
  EXPECT_EQ(Playing("tick"), std::vector<int>{1}) << "idle again once their clips ended";
}

TEST_F(AudioManagerTest, AQuickSoundAlwaysRestartsSourceZero) {
  audio->PlayLongSound(SoundClip::Buy);
  audio->PlayLongSound(SoundClip::Buy);
  audio->PlayLongSound(SoundClip::Buy);  // falls back to source 0
  audio->PlayQuickSound(SoundClip::AddItem);
  EXPECT_EQ(Playing("pop"), std::vector<int>{0});
  // Stops halfway through the 1 s clip, so the higher play count and the time of 0 can only come
  // from a restart.
  Run(0.5);
  const auto plays = sources[0]->playCount();
  audio->PlayQuickSound(SoundClip::AddItem);
  EXPECT_EQ(sources[0]->playCount(), plays + 1);
  EXPECT_EQ(sources[0]->time(), 0.0f) << "cut off and started again";
}

TEST_F(AudioManagerTest, WithoutRandomisationPitchIsOneAndVolumeNineTenthsOfTheGroup) {
  audio->PlayQuickSound(SoundClip::AddItem);
  EXPECT_EQ(sources[0]->pitch, 1.0f);
  // The group's volume of 0.5 times 0.9.
  EXPECT_FLOAT_EQ(sources[0]->volume, 0.45f);
  // Samples the random ranges repeatedly. Buy's group volume is 1, so the volume bounds are the
  // random factors themselves.
  for (int i = 0; i < 50; ++i) {
    audio->PlayQuickSound(SoundClip::Buy, true, true);
    EXPECT_GE(sources[0]->pitch, 0.9f);
    EXPECT_LE(sources[0]->pitch, 1.25f);
    EXPECT_GE(sources[0]->volume, 0.8f);
    EXPECT_LE(sources[0]->volume, 1.0f);
  }
}

TEST_F(AudioManagerTest, RecordingsComeFromTheGroupAndANameWithoutOneIsSilent) {
  for (int i = 0; i < 20; ++i) {
    audio->PlayQuickSound(SoundClip::AddItem);
    EXPECT_EQ(sources[0]->clip->name, "pop");
  }
  std::vector<std::string> heard;
  // With even picks, the chance that 60 draws miss one of the three recordings is about 3 ×
  // (2/3)^60, far below one in a billion.
  for (int i = 0; i < 60; ++i) {
    audio->PlayQuickSound(SoundClip::MoneyAdd);
    heard.push_back(sources[0]->clip->name);
  }
  for (const char* name : {"coin-a", "coin-b", "coin-c"}) {
    EXPECT_NE(std::find(heard.begin(), heard.end(), name), heard.end()) << name;
  }
  // Puts source 0 into a known state, so that a silent request shows as an unchanged play count
  // and clip.
  audio->PlayQuickSound(SoundClip::AddItem);
  const auto plays = sources[0]->playCount();
  audio->PlayQuickSound(SoundClip::Garbage);     // a group without recordings
  audio->PlayQuickSound(SoundClip::FoodDone);    // no group at all
  EXPECT_EQ(sources[0]->playCount(), plays);
  EXPECT_EQ(sources[0]->clip->name, "pop");
}

TEST_F(AudioManagerTest, MusicFadesOutThenTheNewTrackFadesIn) {
  music->clip = Clip("scene-track", 30.0f);
  music->SetVolume(1.0f);
  music->Play();
  // The volume falls from 1 to 0 in about 0.5 s, then rises to 0.6 in another 0.5 s, which gives
  // 0.5 after 0.25 s and roughly 0.3 after 0.77 s.
  audio->PlayMusic(MusicClip::Main);
  Run(0.25);
  EXPECT_NEAR(music->volume, 0.5f, 0.05f);
  EXPECT_EQ(music->clip->name, "scene-track");
  Run(0.27);
  EXPECT_TRUE(music->isPlaying());
  // Either of the group's two themes may be picked, so only the old name is ruled out.
  EXPECT_NE(music->clip->name, "scene-track") << "silent after about 0.5 s, the new track starts";
  EXPECT_LT(music->volume, 0.1f);
  Run(0.25);
  EXPECT_NEAR(music->volume, 0.3f, 0.05f);
  Run(0.3);
  EXPECT_FLOAT_EQ(music->volume, 0.6f) << "up to the group's volume, no further";
  Run(1.0);
  EXPECT_FLOAT_EQ(music->volume, 0.6f);
}

TEST_F(AudioManagerTest, StopMusicFadesThePlayingMusicOut) {
  music->clip = Clip("scene-track", 30.0f);
  music->Play();  // as the scene starts it, no fade ran before
  audio->StopMusic(false);
  Run(0.25);
  EXPECT_NEAR(music->volume, 0.5f, 0.05f);
  Run(0.3);
  // Fading to silence is not enough: the source must have stopped once the 0.5 s are over.
  EXPECT_FALSE(music->isPlaying());
}
