/*
 * Pins the order in which the asset folder is chosen: share/loafline under the prefix that holds
 * bin, then the compiled-in folder, and an exception naming both when neither exists. The tests
 * create only folders, not the binary, so its path alone decides.
 */
#include "app/AssetFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

// An installed game reads the assets beside its binary, wherever the prefix;
// a build folder's binary falls back to the folder compiled in.
TEST(AssetFolderTest, TheInstalledFolderBesideTheBinaryComesFirst) {
  const TempFolder folder;
  const auto binary = folder / "prefix/bin/loafline";
  const auto compiledIn = folder / "source/assets";
  std::filesystem::create_directories(compiledIn / "scenes");
  EXPECT_EQ(App::AssetFolder::Find(binary, compiledIn), compiledIn);

  // Same arguments as the first Find, so this new folder alone changes the answer from the
  // fallback to the installed one.
  std::filesystem::create_directories(folder / "prefix/share/loafline/scenes");
  EXPECT_EQ(App::AssetFolder::BesideBinary(binary), folder / "prefix/share/loafline");
  EXPECT_EQ(App::AssetFolder::Find(binary, compiledIn), folder / "prefix/share/loafline");
}

TEST(AssetFolderTest, NoAssetsAnywhereNamesEveryFolderLookedIn) {
  const TempFolder folder;
  try {
    App::AssetFolder::Find(folder / "usr/bin/loafline", folder / "gone/assets");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find((folder / "usr/share/loafline").string()), std::string::npos) << message;
    EXPECT_NE(message.find((folder / "gone/assets").string()), std::string::npos) << message;
  }
}
