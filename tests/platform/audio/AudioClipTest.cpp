/*
 * Checks that an audio clip written in a scene, inline or as the path of a JSON file, becomes the
 * clip of an AudioSource and renders to the expected samples. Each test writes its files to a
 * temporary folder and loads them through a World, so the whole way from scene JSON to clip is
 * covered. Faulty clips must end in a LoadError whose file, JSON path and message lead to the
 * fault.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSynth.h"
#include "platform/core/World.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TempFolder.h"

using Platform::AudioClip;

namespace {

// Returns the largest magnitude in [from, to). The end is cut to the number of samples, and an
// empty range gives 0.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  float peak = 0.0f;
  for (std::size_t i = from; i < to && i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

// A scene with one source whose clip is the given JSON.
std::string SceneWithClip(const std::string& clip) {
  // The clip is pasted in as a whole JSON value, so a path has to bring its own quotes.
  return R"({ "objects": [ { "id": "speaker", "name": "Speaker", "components": [
             { "type": "AudioSource", "clip": )" + clip + R"( } ] } ] })";
}

}  // namespace

TEST(AudioClipTest, ScenesGiveClipsInlineOrAsFilesAndTheyRenderAsWritten) {
  TempFolder folder;
  folder.Write("audio/chirp.json", R"({ "name": "chirp", "voices": [
      { "wave": "Square", "volume": 0.5, "notes": [ [880, 0.1], [0, 0.05], [440, 0.1, 880] ] },
      { "wave": "Noise", "volume": 0.2, "notes": [ [1, 0.3] ] } ] })");
  Platform::World world;
  world.LoadScene(folder.Write("scene.json", SceneWithClip(R"("audio/chirp.json")")));
  const Platform::AudioClipPtr clip = world.FindObjectOfType<Platform::AudioSource>()->clip;
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "chirp");
  // The first voice lasts 0.1 + 0.05 + 0.1 = 0.25 s, the noise 0.3 s.
  EXPECT_FLOAT_EQ(clip->Length(), 0.3f) << "the longest voice";
  EXPECT_EQ(Platform::AudioClip::Load(folder / "audio/chirp.json"), clip) << "one clip per file";

  // At 1000 samples per second an index is a millisecond: the first note covers 0 to 99, the rest
  // 100 to 149, and the longer noise voice gives 300 samples. The ranges below stay a few samples
  // inside those edges.
  const std::vector<float> samples = Platform::AudioSynth::Render(*clip, 1000);
  ASSERT_EQ(samples.size(), 300u);
  EXPECT_GT(Peak(samples, 10, 90), 0.5f) << "the first note, over the noise";
  EXPECT_LT(Peak(samples, 105, 145), 0.21f) << "the rest leaves the noise alone";
  EXPECT_EQ(Platform::AudioSynth::Render(*clip, 1000), samples) << "the same clip, the same samples";
  EXPECT_LE(Peak(samples, 0, samples.size()), 1.0f);
}

TEST(AudioClipTest, BrokenClipsNameTheFileAndThePlace) {
  struct Case {
    const char* clip;
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {R"({ "name": "x", "voices": [ { "notes": [ [440, 0] ] } ] })", "/voices/0/notes/0", "longer than 0 s"},
      {R"({ "name": "x", "voices": [ { "notes": [ [440] ] } ] })", "/voices/0/notes/0", "expected a note"},
      {R"({ "name": "x", "voices": [ { "volume": 2, "notes": [ [440, 1] ] } ] })", "/voices/0", "0 … 1"},
      {R"({ "name": "x", "voices": [ { "wave": "Organ", "notes": [ [440, 1] ] } ] })", "/voices/0/wave",
       "unknown value"},
      {R"({ "name": "x", "voices": [] })", "/objects/0/components/0/clip", "at least one note"},
      {R"("missing.json")", "/objects/0/components/0/clip", "not found"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    Platform::World world;
    try {
      world.LoadScene(folder.Write("scene.json", SceneWithClip(c.clip)));
      ADD_FAILURE() << c.clip << " loaded";
    } catch (const Platform::LoadError& error) {
      EXPECT_NE(error.file().find("scene.json"), std::string::npos) << c.clip;
      EXPECT_NE(error.jsonPath().find(c.path), std::string::npos) << c.clip << ": " << error.what();
      EXPECT_NE(error.message().find(c.message), std::string::npos) << c.clip << ": " << error.what();
    }
  }
}
