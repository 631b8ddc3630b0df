/*
 * Tests that an open LogFile receives what is logged, whatever level the terminal shows, and that
 * it stays within a size limit by moving a full file aside. The file listens from its construction
 * to its destruction, so the tests close it by ending a block before they read it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/LogFile.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// Returns the whole file as text, or an empty string if it can't be opened.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(LogFileTest, EveryLineGoesToTheFileWhileTheTerminalShowsWhatItsLevelAllows) {
  TempFolder folder;
  const std::filesystem::path path = folder / "loafline.log";
  Log::SetTerminalLevel(LogLevel::Warning);
  testing::internal::CaptureStderr();
  {
    LogFile file(path);
    Log::Info("CASHIER - True");
    Log::Warning("No sound device");
  }
  Log::Info("after the file closed");
  const std::string terminal = testing::internal::GetCapturedStderr();
  // The terminal level is shared by the whole process, so it is put back before the checks for the
  // tests that follow.
  Log::SetTerminalLevel(LogLevel::Info);
  EXPECT_EQ(terminal, "warning: No sound device\n");
  const std::string logged = Read(path);
  EXPECT_NE(logged.find(" info: CASHIER - True\n"), std::string::npos) << logged;
  EXPECT_NE(logged.find(" warning: No sound device\n"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("after"), std::string::npos);
}

TEST(LogFileTest, AFullFileMovesAsideOnceAndStartsAgain) {
  TempFolder folder;
  const std::filesystem::path path = folder / "loafline.log";
  testing::internal::CaptureStderr();
  {
    // Twelve lines of at least 24 bytes come to more than 200, so the file must move aside at
    // least once.
    LogFile file(path, 200);
    for (int i = 0; i < 12; ++i) Log::Info("line " + std::to_string(i) + " of twelve");
  }
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(std::filesystem::exists(path.string() + ".1"));
  EXPECT_LE(std::filesystem::file_size(path), 200u);
  EXPECT_LE(std::filesystem::file_size(path.string() + ".1"), 200u);
  EXPECT_NE(Read(path).find("line 11 of twelve"), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2) << "two files at most";
}
