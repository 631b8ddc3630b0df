/*
 * Checks that a failed preference commit shows as a line on the screen and as the same text in the
 * state report, and that the line empties once a commit works. Frames are stepped by hand while a
 * second writer holds the database.
 */
#include <gtest/gtest.h>

#include "app/SaveProblemLine.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/OtherWriter.h"
#include "tests/support/TempFolder.h"

TEST(SaveProblemLineTest, ShowsOnTheScreenAndInTheDumpWhileCommitsFailAndGoesOnceOneWorks) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  const auto store = Platform::PreferenceStore::Open(file);
  Platform::WorldOptions options;
  // A bare pointer: the store is declared before the world and so outlives it.
  options.prefs = store.get();
  Platform::World world(options);
  App::SaveProblemLine::AddTo(world);
  const auto* label = world.FindObject("SaveProblemLine")->GetComponent<Platform::TextLabel>();
  ASSERT_NE(label, nullptr);
  const auto frame = [&world] { world.Step(1.0 / 60.0); };
  frame();
  EXPECT_EQ(label->text, "");

  OtherWriter other(file);
  store->SetInt("PlayerMoney", 5);
  frame();  // its commit waits for the lock, then fails
  frame();
  EXPECT_EQ(label->text, "Progress cannot be saved: another program is using the save");
  const nlohmann::json saving = Platform::StateReport::Build(world)["saving"];
  EXPECT_EQ(saving["problem"], label->text);
  EXPECT_EQ(saving["unsaved"], 1);

  // No second SetInt follows, so unsaved falling from 1 to 0 means the pending value was kept and
  // written.
  other.Release();
  frame();  // saved
  frame();
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(Platform::StateReport::Build(world)["saving"]["unsaved"], 0);
}
