#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

// The game in a window on a virtual display, its sound written to a wave
// file by OpenAL Soft's wave backend (a config file through ALSOFT_CONF).
// The guidance demo with its music switched off: the player walks into the
// flour pallet and picks up sacks, each with a sound.

namespace {

struct Recording {
  bool read = false;
  std::size_t samples = 0;
  double peak = 0.0;  // 0 … 1 of full scale
};

std::uint32_t Le(const unsigned char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// Reads a RIFF wave file of 16-bit or 32-bit integer or 32-bit float samples.
Recording ReadWave(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Recording recording;
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
    return recording;
  }
  unsigned format = 0;
  unsigned bits = 0;
  for (std::size_t at = 12; at + 8 <= data.size();) {
    const std::string id(reinterpret_cast<const char*>(data.data() + at), 4);
    std::size_t size = Le(data.data() + at + 4, 4);
    const std::size_t body = at + 8;
    if (id == "fmt " && body + 16 <= data.size()) {
      format = Le(data.data() + body, 2);
      bits = Le(data.data() + body + 14, 2);
      if (format == 0xFFFE && body + 26 <= data.size()) format = Le(data.data() + body + 24, 2);  // extensible
    } else if (id == "data") {
      // A writer that did not get to close the file leaves the size open.
      if (size == 0 || body + size > data.size()) size = data.size() - body;
      const std::size_t width = bits / 8;
      if (width == 0) return recording;
      for (std::size_t i = body; i + width <= body + size; i += width) {
        double sample = 0.0;
        if (format == 3 && bits == 32) {
          float value;
          std::memcpy(&value, data.data() + i, 4);
          sample = value;
        } else if (format == 1 && bits == 16) {
          sample = static_cast<std::int16_t>(Le(data.data() + i, 2)) / 32768.0;
        } else if (format == 1 && bits == 32) {
          sample = static_cast<std::int32_t>(Le(data.data() + i, 4)) / 2147483648.0;
        } else {
          return recording;
        }
        recording.peak = std::max(recording.peak, std::fabs(sample));
        ++recording.samples;
      }
      recording.read = true;
      return recording;
    }
    at = body + size + (size & 1);
  }
  return recording;
}

bool HaveVirtualDisplay() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

class WindowSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef LOAFLINE_HAS_WINDOW
    GTEST_SKIP() << "built without the window";
#endif
    if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is missing (install the xvfb package)";
  }

  // Plays 3 s of the demo in a window with that input script; returns what the speakers got.
  Recording Play(const std::string& name, const std::string& input) {
    const auto wave = folder / (name + ".wav");
    const auto config = folder.Write(name + ".conf", "[general]\ndrivers = wave\n\n[wave]\nfile = " + wave.string() + "\n");
    const auto prefs = folder.Write(name + "-prefs.json", R"({"musicSourceSaves": 0, "WarehousePlaceValue_FlourSack_0": 5})");
    std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' env ALSOFT_CONF='" + config.string() + "' '" +
                          LOAFLINE_BINARY + "' --scene '" + SourcePath("assets/scenes/guidance-demo.json") +
                          "' --data-dir '" + (folder / (name + "-data")).string() + "' --prefs '" + prefs.string() +
                          "' --seconds 3 --dump-state '" + (folder / (name + "-state.json")).string() + "'";
    if (!input.empty()) command += " --input '" + SourcePath("tests/e2e/" + input) + "'";
    command += " > '" + (folder / (name + ".log")).string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": " << command;
    return ReadWave(wave);
  }
  nlohmann::json State(const std::string& name) const { return ReadJsonFile(folder / (name + "-state.json")); }

  TempFolder folder;
};

}  // namespace

TEST_F(WindowSoundTest, APickUpSoundsAndAllSoundOffInTheSettingsIsSilence) {
  const Recording quiet = Play("still", "");
  ASSERT_TRUE(quiet.read) << "no wave file from OpenAL Soft";
  EXPECT_GT(quiet.samples, 44100u) << "more than a second was recorded";
  EXPECT_EQ(quiet.peak, 0.0) << "the music is off and nothing happens";

  const Recording pickUp = Play("walk", "sound-walk-input.json");
  ASSERT_TRUE(pickUp.read);
  EXPECT_GT(pickUp.peak, 0.05) << "the pick-up sounds";
  EXPECT_EQ(State("walk")["bags"][0]["items"].size(), 5u);

  const Recording muted = Play("mute", "sound-mute-input.json");
  ASSERT_TRUE(muted.read);
  EXPECT_EQ(State("mute")["bags"][0]["items"].size(), 5u) << "the same pick-ups";
  EXPECT_EQ(State("mute")["prefs"]["allAudioSourceSaves"], 0);
  EXPECT_EQ(muted.peak, 0.0) << "all sound off";
}
