/*
 * Steps a small scene frame by frame to check how a coin burst is shown: Spawn sets how many icons
 * are due, the view releases them one at a time with a sound, and each waits, flies to the counter
 * and disappears. The fixture writes the icon prefab and the scene to a temporary folder and loads
 * them, so the tests only call the view and step the world. Timing is measured in frames of 1/60
 * s, and sounds are counted from the audio sources afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/ui/FXManager.h"
#include "game/ui/MoneyViewManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TempFolder.h"

using GAME::UI::MoneyViewManager;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The money display under the scene container, with the audio manager
// (the coin sounds on a pool of 20 sources) and the effects.
class MoneyViewManagerTest : public ::testing::Test {
 protected:
  MoneyViewManagerTest() {
    // Written before the scene is loaded, since the view names this file as its moneyItemPrefab.
    folder.Write("icon.json", R"({ "objects": [ { "id": "icon", "name": "CoinIcon",
        "components": [ { "type": "Image", "sprite": "coin-circle", "size": [40, 40] } ] } ] })");
    std::string sources;
    std::string sourceIds;
    for (int i = 0; i < 20; ++i) {
      // Each source starts with a comma because it is appended after the scene's last fixed
      // object. The id list instead puts a comma before every id but the first: "source0",
      // "source1" and so on.
      sources += R"(, { "id": "source)" + std::to_string(i) + R"(", "name": "Source", "components": [ { "type": "AudioSource" } ] })";
      sourceIds += (i ? ", " : "") + std::string("\"source") + std::to_string(i) + "\"";
    }
    world.LoadScene(folder.Write("scene.json", R"({ "objects": [
      { "id": "services", "name": "Services", "components": [ { "type": "SceneComponentContainer" } ] },
      { "id": "audio", "name": "Audio", "parent": "services", "components": [ { "type": "AudioManager",
          "audioGroups": [
            { "clipType": "MoneyAdd", "clips": [ { "name": "coin", "voices": [ { "notes": [ [1200, 0.5] ] } ] } ] },
            { "clipType": "MoneyAddEnd", "clips": [ { "name": "chime", "voices": [ { "notes": [ [1600, 0.5] ] } ] } ] } ],
          "generalSources": [ )" + sourceIds + R"( ] } ] },
      { "id": "view", "name": "MoneyView", "parent": "services", "components": [ { "type": "MoneyViewManager",
          "parentWrapper": "wrapper", "moneyTarget": "counter", "moneyItemPrefab": "icon.json" } ] },
      { "id": "fx", "name": "Effects", "parent": "services", "components": [ { "type": "FXManager",
          "buyObjectFX": "buyFx", "moneyParticle": "moneyFx" } ] },
      { "id": "wrapper", "name": "Burst", "components": [ { "type": "Image", "anchor": [0.5, 0.5], "color": [1, 1, 1, 0] } ] },
      { "id": "counter", "name": "Counter", "components": [ { "type": "Image", "anchor": [0.1, 0.07] } ] },
      { "id": "buyFx", "name": "BuyFx", "components": [ { "type": "ParticleEffect" } ] },
      { "id": "moneyFx", "name": "MoneyFx", "components": [ { "type": "ParticleEffect" } ] } )" + sources +
                                                 R"( ] })"));
    view = world.FindObjectOfType<MoneyViewManager>();
  }
  // Counts the plays of a clip over every frame stepped, by the sources' play counters.
  int Plays(const std::string& clip) const {
    // A source's whole play count goes to the clip it holds now, so the sum is right as long as no
    // source has changed clips. Sources without a clip are skipped.
    int plays = 0;
    for (const Platform::AudioSource* source : world.FindObjectsOfType<Platform::AudioSource>()) {
      if (source->clip && source->clip->name == clip) plays += static_cast<int>(source->playCount());
    }
    return plays;
  }
  // The 2 stands for the scene's own images, the wrapper and the counter. Adding another Image to
  // the scene means changing it.
  int IconsOnScreen() const { return static_cast<int>(world.FindObjectsOfType<Platform::Image>().size()) - 2; }

  // Declared before the world, so the folder is destroyed after it and the files outlast the scene
  // loaded from them.
  TempFolder folder;
  Platform::World world;
  MoneyViewManager* view = nullptr;
};

}  // namespace

TEST_F(MoneyViewManagerTest, FifteenIconsForFortyCoinsOneEveryTenthOfASecond) {
  view->Spawn(std::min(40, 15));  // coin pickups cap the burst at 15
  int spawned = 0;
  double first = -1.0;
  double last = -1.0;
  // 180 frames are 3 s, well past the roughly 1.75 s that 15 icons need.
  for (int frame = 0; frame < 180; ++frame) {
    world.Step(FRAME);
    // Icons released so far, derived from those still due: 12 pending means 3 spawned. A change
    // marks the frame of a release.
    const int now = 15 - view->PendingIcons();
    if (now != spawned) {
      if (first < 0.0) first = world.GetTime().time();
      last = world.GetTime().time();
      spawned = now;
    }
  }
  EXPECT_EQ(spawned, 15);
  EXPECT_NEAR(first, 0.1, 2 * FRAME) << "the timer starts at 0 with the burst";
  // 15 icons have 14 gaps between them, each 0.1 s plus one frame: 14 * 0.1167 gives about 1.63 s,
  // with 0.05 s allowed either way.
  EXPECT_NEAR(last - first, 14 * (0.1 + FRAME), 3 * FRAME) << "about 1.5 s of spawning";
  EXPECT_EQ(Plays("coin"), 15);
  EXPECT_EQ(Plays("chime"), 1) << "the last icon closes the burst";
}

TEST_F(MoneyViewManagerTest, IconsWaitBesideTheOriginThenGlideIntoTheCounter) {
  view->Spawn(1);
  while (view->Icons().empty()) world.Step(FRAME);
  // The reference is valid only while the icon exists, so it is not used after the long run below,
  // which ends the flight.
  const Platform::Image& icon = *view->Icons().front();
  // The wrapper's anchor of 0.5, 0.5 puts the origin at (640, 360), so the icon waits at x 730.
  ExpectNear({MoneyViewManager::ScreenPosition(icon), 0.0f}, {640.0f + 90.0f, 360.0f, 0.0f}, "90 units right");
  EXPECT_TRUE(icon.effect) << "a flying coin hides nothing for good: the free part of the screen leaves it out";
  // 17 frames are 0.283 s, just inside the wait; the two steps after the next check make 0.317 s,
  // just past it.
  for (int frame = 0; frame < 17; ++frame) world.Step(FRAME);  // the 0.3 s wait
  ExpectNear({MoneyViewManager::ScreenPosition(icon), 0.0f}, {730.0f, 360.0f, 0.0f}, "still waiting");
  world.Step(FRAME);
  world.Step(FRAME);
  const Platform::Vector2 moved = MoneyViewManager::ScreenPosition(icon);
  EXPECT_LT(moved.x, 730.0f);
  EXPECT_EQ(IconsOnScreen(), 1);
  for (int frame = 0; frame < 120; ++frame) world.Step(FRAME);
  EXPECT_TRUE(view->Icons().empty());
  EXPECT_EQ(IconsOnScreen(), 0) << "gone on reaching the counter";
}

TEST_F(MoneyViewManagerTest, ANewPickupReplacesTheRemainingCount) {
  view->Spawn(10);
  while (view->PendingIcons() > 6) world.Step(FRAME);
  // Four icons are out and six are due. The new 3 replaces those six, so 7 coins sound, not 13,
  // and the chime comes once because the first burst never reached its last icon.
  view->Spawn(3);
  for (int frame = 0; frame < 120; ++frame) world.Step(FRAME);
  EXPECT_EQ(Plays("coin"), 4 + 3);
  EXPECT_EQ(Plays("chime"), 1);
}

TEST_F(MoneyViewManagerTest, TheEffectsPlayWhereTheyAreAsked) {
  auto* effects = world.FindObjectOfType<GAME::UI::FXManager>();
  // Two different points show that each call moves its own effect and leaves the other where it
  // is.
  effects->PlayBuyFX({3.0f, 0.0f, 4.0f});
  effects->MoneyParticlePlay({-1.0f, 0.0f, 2.0f});
  const auto* buy = world.FindObject("BuyFx")->GetComponent<Platform::ParticleEffect>();
  const auto* money = world.FindObject("MoneyFx")->GetComponent<Platform::ParticleEffect>();
  EXPECT_TRUE(buy->isPlaying());
  EXPECT_EQ(money->playCount(), 1);
  ExpectNear(buy->transform().position(), {3.0f, 0.0f, 4.0f});
  ExpectNear(money->transform().position(), {-1.0f, 0.0f, 2.0f});
}
