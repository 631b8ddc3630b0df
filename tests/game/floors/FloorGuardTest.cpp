/*
 * Places a guarded player in a purchase scene, moves it off the floor or to a corner, and checks
 * whether the guard brings it back, how soon and to which spawn point. The floor manager's current
 * floor decides the spawn point, so each case sets it before the player leaves. The run is then
 * split: after 0.3 s the guard reports the player off the floor but has not acted, and by 1.0 s it
 * has returned it exactly once.
 */
#include <gtest/gtest.h>

#include "game/floors/FloorGuard.h"
#include "game/floors/FloorSwitcherManager.h"
#include "tests/game/PurchaseScene.h"
#include "tests/support/ExpectNear.h"

namespace {

// The purchase scene's 80 × 80 floor, two floors' spawn points, and the
// guard on the player.
struct GuardedFloor {
  GuardedFloor() {
    scene.Service("floors", {{{"type", "FloorSwitcherManager"},
                              {"floorContainers", {{{"spawnPoint", "spawn0"}}, {{"spawnPoint", "spawn1"}}}}}});
    scene.Add(PurchaseScene::Object("spawn0", {}, {0, 0, -5}));
    scene.Add(PurchaseScene::Object("spawn1", {}, {0, 0, 20}));
    // The guard goes into the player's description here because Load builds the scene from these
    // objects.
    for (auto& object : scene.objects) {
      if (object["id"] == "player") object["components"].push_back({{"type", "FloorGuard"}});
    }
    scene.Load();
    scene.MoveTo({3, 0, 3});
    scene.Run(0.1);
  }
  const GAME::Floors::FloorGuard& Guard() const { return scene.Get<GAME::Floors::FloorGuard>("player"); }
  Platform::Vector3 PlayerAt() const { return scene.Find("player").transform().position(); }

  PurchaseScene scene;
};

}  // namespace

TEST(FloorGuardTest, ACharacterOffTheFloorIsBackAtItsFloorsSpawnPointWithinASecond) {
  const struct {
    const char* what;
    Platform::Vector3 off;
    int floor;
    Platform::Vector3 spawn;
  } cases[] = {
      {"beside the floor", {45, 0, 0}, 0, {0, 0, -5}},
      {"fallen below it", {3, -4, 3}, 0, {0, 0, -5}},
      {"beside the floor, on floor 1", {0, 0, -60}, 1, {0, 0, 20}},
  };
  for (const auto& c : cases) {
    GuardedFloor shop;
    // Floor 1 spawns at z = 20 and floor 0 at z = -5, so a return to the wrong floor misses by 25
    // units, far over the 0.2 tolerance.
    shop.scene.Get<GAME::Floors::FloorSwitcherManager>("floors").current = c.floor;
    EXPECT_TRUE(shop.Guard().OnFloor()) << c.what;
    shop.scene.MoveTo(c.off);
    shop.scene.Run(0.3);
    EXPECT_FALSE(shop.Guard().OnFloor()) << c.what;
    EXPECT_EQ(shop.Guard().Returns(), 0) << c.what << ": not at once";
    shop.scene.Run(0.7);
    EXPECT_EQ(shop.Guard().Returns(), 1) << c.what;
    ExpectNear(shop.PlayerAt(), c.spawn, c.what, 0.2f);
    EXPECT_TRUE(shop.Guard().OnFloor()) << c.what;
  }
}

TEST(FloorGuardTest, ACharacterOnTheFloorStaysWhereItIs) {
  GuardedFloor shop;
  // The floor reaches 40 units from its centre, so this is 1 unit inside both edges.
  shop.scene.MoveTo({39, 0, -39});  // a corner, still on it
  shop.scene.Run(2.0);
  EXPECT_EQ(shop.Guard().Returns(), 0);
  ExpectNear(shop.PlayerAt(), {39, 0, -39}, "left alone", 0.2f);
}
