#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

// Every file below folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadTextFile(entry.path());
  }
  return files;
}

// The lines of output that are not the demo's own: its step lines, the
// tutorial's and the play's summary, and the demo's closing lines.
std::string ForeignLines(const std::string& output) {
  static const std::regex own(
      "No display: running the headless demo .*|"
      " *[0-9]+:[0-9]{2}   step [0-9]+ of 28   .*|"
      "Tutorial (at step|finished at) .*|"
      "Played [0-9]+:[0-9]{2}: coins .*|"
      "Demo over after [0-9]+ s of play .*|"
      "It played in a data folder of its own, removed as it ends; .*");
  std::istringstream lines(output);
  std::string foreign;
  for (std::string line; std::getline(lines, line);) {
    if (!std::regex_match(line, own)) foreign += line + "\n";
  }
  return foreign;
}

}  // namespace

// The player's save lives in the default data folder; the demo, started
// plainly without a display or with --demo, is the autoplay player's: it
// plays the bakery's tutorial through beside the save, in a folder of its own
// that it removes, tells each step in a player's words with no log lines
// between them, and so two demos print the same.
TEST(DemoTest, TheAutoplayDemoTellsTheStepsAloneLeavesTheSaveUntouchedAndRepeatsItself) {
  TempFolder folder;
  const std::string environment = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" + (folder / "xdg").string() +
                                  "' TMPDIR='" + (folder / "tmp").string() + "'";
  std::filesystem::create_directories(folder / "tmp");
  const auto prefs = folder.Write("save.json", R"({"PlayerMoney": 7})");
  ASSERT_EQ(RunLoafline({"--headless", "--frames", "1", "--prefs", prefs.string()}, folder / "save.log", environment), 0);
  const auto saved = Snapshot(folder / "xdg");
  ASSERT_FALSE(saved.empty()) << ReadTextFile(folder / "save.log");

  ASSERT_EQ(RunLoafline({}, folder / "plain.log", environment), 0) << ReadTextFile(folder / "plain.log");
  ASSERT_EQ(RunLoafline({"--demo"}, folder / "first.log", environment), 0);
  ASSERT_EQ(RunLoafline({"--demo"}, folder / "second.log", environment), 0);

  EXPECT_EQ(Snapshot(folder / "xdg"), saved);
  EXPECT_TRUE(std::filesystem::is_empty(folder / "tmp")) << "the demo's own folder is removed";
  const std::string first = ReadTextFile(folder / "first.log");
  EXPECT_EQ(first, ReadTextFile(folder / "second.log"));
  // One line per step, in order, and the demo ends with the tutorial.
  std::size_t at = 0;
  for (int step = 1; step <= 28; ++step) {
    at = first.find("   step " + std::to_string(step) + " of 28   \"", at);
    ASSERT_NE(at, std::string::npos) << "step " << step << ":\n" << first;
  }
  EXPECT_NE(first.find("Tutorial finished at"), std::string::npos) << first;
  EXPECT_NE(first.find("Demo over after"), std::string::npos) << first;
  EXPECT_EQ(ForeignLines(first), "");
  const std::string plain = ReadTextFile(folder / "plain.log");
  EXPECT_NE(plain.find("No display: running the headless demo"), std::string::npos) << plain;
  EXPECT_EQ(ForeignLines(plain), "");
}

// A demo walked by a script tells what changes instead, for its 40 s.
TEST(DemoTest, AScriptedDemoTellsEachChange) {
  TempFolder folder;
  ASSERT_EQ(RunLoafline({"--demo", "--scene", SourcePath("assets/scenes/slice.json"), "--input",
                         SourcePath("assets/scenes/slice-demo-input.json")},
                        folder / "out.log"),
            0);
  const std::string output = ReadTextFile(folder / "out.log");
  EXPECT_NE(output.find("carrying 3 flour sacks"), std::string::npos) << output;
  EXPECT_NE(output.find("Demo over after 40 s of play"), std::string::npos) << output;
}
