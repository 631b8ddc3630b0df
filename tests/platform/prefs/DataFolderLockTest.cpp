/*
 * Checks that a lock on a data folder shuts out a second holder until the first is destroyed, and
 * that a symbolic link in place of the lock file makes the constructor throw.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/prefs/DataFolderLock.h"
#include "tests/support/TempFolder.h"

using Platform::DataFolderLock;

TEST(DataFolderLockTest, OneHolderAtATimeAndTheFolderIsFreeAgainOnceItGoes) {
  TempFolder folder;
  std::optional<DataFolderLock> first(std::in_place, folder.path());
  try {
    DataFolderLock second(folder.path());
    ADD_FAILURE() << "locked twice";
  } catch (const Platform::DataFolderBusyError& error) {
    EXPECT_NE(std::string(error.what()).find("playing in " + folder.path().string()), std::string::npos) << error.what();
  }
  first.reset();
  EXPECT_NO_THROW(DataFolderLock again(folder.path()));
}

TEST(DataFolderLockTest, ALockFileThatIsALinkIsRefused) {
  TempFolder folder;
  const auto target = folder / "elsewhere";
  // Nothing exists at elsewhere, so the link dangles: opening it in a creating mode would make the
  // target, which the last check would notice.
  std::filesystem::create_symlink(target, folder / DataFolderLock::kFileName);
  EXPECT_THROW(DataFolderLock lock(folder.path()), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(target)) << "nothing made at the link's target";
}
