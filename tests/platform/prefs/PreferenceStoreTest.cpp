#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

TEST(PreferenceStoreTest, ValuesRoundTripAcrossReopening) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  {
    auto store = PreferenceStore::Open(file);
    store->SetInt("PlayerMoney", 2147483647);
    store->SetInt("Negative", -5);
    store->SetFloat("Volume", 0.25f);
    store->SetString("TreasureFoundTime", "2026-12-22 10:00");
    store->SetInt("PlayerMoney", 7);  // overwrite
  }
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->GetInt("PlayerMoney"), 7);
  EXPECT_EQ(store->GetInt("Negative"), -5);
  EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.25f);
  EXPECT_EQ(store->GetString("TreasureFoundTime"), "2026-12-22 10:00");
  EXPECT_EQ(store->All().size(), 4u);
}

TEST(PreferenceStoreTest, AbsentKeysReadAsDefaultsAndHasKeyTellsAStoredZero) {
  auto store = PreferenceStore::OpenInMemory();
  EXPECT_EQ(store->GetInt("Missing"), 0);
  EXPECT_EQ(store->GetInt("Missing", 9), 9);
  EXPECT_EQ(store->GetFloat("Missing"), 0.0f);
  EXPECT_EQ(store->GetString("Missing", "none"), "none");
  EXPECT_FALSE(store->HasKey("Zero"));
  store->SetInt("Zero", 0);
  EXPECT_TRUE(store->HasKey("Zero"));
  EXPECT_EQ(store->GetInt("Zero", 9), 0);
  // A key stored with another type reads as the default.
  store->SetString("Text", "x");
  EXPECT_EQ(store->GetInt("Text", 3), 3);
}

TEST(PreferenceStoreTest, DamagedFileIsReportedWithItsNameAndLeftAlone) {
  TempFolder folder;
  const auto file = folder.Write("prefs.sqlite3", std::string(4096, 'x'));
  try {
    PreferenceStore::Open(file);
    FAIL() << "opened a damaged store";
  } catch (const PreferenceStoreError& error) {
    EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
  }
  std::ifstream in(file, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, std::string(4096, 'x')) << "the damaged file must stay as it was";
}

TEST(PreferenceStoreTest, EverySetSurvivesAKillRightAfterIt) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  constexpr int kKeys = 200;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    auto store = PreferenceStore::Open(file);
    for (int i = 0; i < kKeys; ++i) store->SetInt("Key" + std::to_string(i), i * 3);
    store->SetString("Last", "done");
    // Tell the parent the last set returned, then wait to be killed.
    const char ready = 'r';
    if (write(pipeFds[1], &ready, 1) != 1) _exit(3);
    pause();
    _exit(0);
  }
  close(pipeFds[1]);
  char ready = 0;
  ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
  close(pipeFds[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = PreferenceStore::Open(file);
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store->GetInt("Key" + std::to_string(i), -1), i * 3) << i;
  EXPECT_EQ(store->GetString("Last"), "done");
}
