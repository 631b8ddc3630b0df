#include <gtest/gtest.h>

#include <map>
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

}  // namespace

// The player's save lives in the default data folder; the demo, started
// plainly without a display or with --demo, plays beside it and leaves
// nothing behind, so two demos print the same.
TEST(DemoTest, TheDemoLeavesTheDefaultDataFolderUntouchedAndRepeatsItself) {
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
  EXPECT_NE(first.find("carrying 3 flour sacks"), std::string::npos) << first;
  EXPECT_NE(first.find("Demo over after 40 s of play"), std::string::npos) << first;
  EXPECT_NE(ReadTextFile(folder / "plain.log").find("No display: running the headless demo"), std::string::npos);
}
