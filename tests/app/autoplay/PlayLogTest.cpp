/*
 * Drives a PlayLog over a bare world and compares its CSV report and its narration with exact
 * text. The fixture takes the game's part by writing preference keys and the tutorial label by
 * hand; Play then steps the world and calls the log after each frame. A change made between two
 * Play calls is therefore logged with the time of the next frame. The closing rows and totals are
 * checked after Finish.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/PlayLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Rewinds first, because the log leaves the file position behind what it wrote. Lines longer than
// the buffer arrive in pieces and are joined again by the appending.
std::string Read(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, file)) text += buffer;
  return text;
}

// A run of the game as the save and the screen tell it, made by hand: the
// tutorial's line, and the keys the game writes.
class PlayLogTest : public ::testing::Test {
 protected:
  PlayLogTest() : narration(std::tmpfile()) {
    line = &world.CreateGameObject("TutorialText").AddComponent<Platform::TextLabel>();
    Step(0, "Buy a table for your guests");
    world.GetPrefs().SetInt("PlayerMoney", 20);
  }
  ~PlayLogTest() override { std::fclose(narration); }

  void Step(int step, const std::string& text) {
    world.GetPrefs().SetInt("_currentStep", step);
    line->text = text;
  }
  // Frames of 1/60 s for seconds of game time, each followed by the log.
  void Play(App::Autoplay::PlayLog& log, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just below a whole
    // number loses no frame: 5.0 s gives 300.5 and so 300 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
      world.Step(1.0 / 60.0);
      log.AfterFrame();
    }
  }

  TempFolder folder;
  Platform::World world;
  Platform::TextLabel* line = nullptr;
  std::FILE* narration;
};

}  // namespace

TEST_F(PlayLogTest, TheReportHasARowForEveryStepAndPurchaseAsItHappensAndTheNarrationALinePerStep) {
  App::Autoplay::PlayLog log(world, folder / "report.csv", narration);
  Play(log, 5.0);
  // These changes follow frame 300 and are seen at frame 301, at 301/60 s, which the report writes
  // as 5.02.
  world.GetPrefs().SetInt("PlayerMoney", 0);  // paid for the table
  world.GetPrefs().SetInt("TableLevel", 1);
  world.GetPrefs().SetInt("PlayerLevel", 1);
  Step(1, "Buy the cash desk, then \"rest\"");
  Play(log, 7.0);
  // Earned adds up gains only: the drop from 20 to 0 left it at 0, and the rise from 0 to 35 makes
  // it 35.
  world.GetPrefs().SetInt("PlayerMoney", 35);  // coins picked up
  world.GetPrefs().SetInt("InterirObjectStyle2", 1);
  Play(log, 180.0);
  log.Finish();

  const std::vector<std::string> rows = Lines(ReadTextFile(folder / "report.csv"));
  const std::vector<std::string> expected = {
      "time,coins,level,step,earned,event,detail",
      "0.00,20,0,0,0,start,",
      "5.02,0,1,1,0,step,\"Buy the cash desk, then \"\"rest\"\"\"",
      "5.02,0,1,1,0,purchase,table 1",
      "10.00,0,1,1,0,sample,",
      "12.02,35,1,1,35,purchase,interior item 2 style 1",
      "20.00,35,1,1,35,sample,",
  };
  ASSERT_GT(rows.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 7), expected);
  EXPECT_EQ(rows.back(), "192.00,35,1,1,35,end,");
  // The seven rows above end with the sample at 20 s; samples from 30 s to 190 s add 17 and the
  // end row one more. The end is at 5 + 7 + 180 = 192 s.
  EXPECT_EQ(rows.size(), expected.size() + 17 + 1) << "a sample every 10 s up to 190 s, and the end";

  // Stored steps count from 0 and told steps from 1. Quotes are doubled only in the CSV. The rate
  // is 35 coins over 3.2 minutes, about 10.9, shown as 11.
  EXPECT_EQ(Read(narration),
            "  0:00   step 1 of 28   \"Buy a table for your guests\"   coins 20\n"
            "  0:05   step 2 of 28   \"Buy the cash desk, then \"rest\"\"   coins 0\n"
            "Tutorial at step 2 of 28 (\"Buy the cash desk, then \"rest\"\") after 3:12 of play.\n"
            "Played 3:12: coins 35, level 1, 2 purchases, 35 coins earned (11 a minute).\n");
}

TEST_F(PlayLogTest, AReportThatCannotBeWrittenSaysWhichFile) {
  try {
    // No frame is played, so the error has to come from the constructor itself.
    App::Autoplay::PlayLog log(world, folder / "no-such-folder" / "report.csv", nullptr);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("no-such-folder/report.csv: cannot write the report"), std::string::npos)
        << error.what();
  }
}
