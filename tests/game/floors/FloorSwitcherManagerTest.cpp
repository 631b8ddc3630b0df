/*
 * Checks what happens when the player steps off a floor trigger: a move to another floor behind
 * the loading screen, an immediate switch back when the trigger names the current floor, or a flip
 * of floor 1's objects in place. Each test builds TwoFloors and moves the player onto a trigger
 * and away again, because leaving is what acts. A move has two waits of one second, the first
 * before the player is placed and the second before control returns.
 */
#include <gtest/gtest.h>

#include "game/floors/FloorSwitcherManager.h"
#include "game/player/CharacterMechanics.h"
#include "platform/animation/Animator.h"
#include "tests/game/PurchaseScene.h"
#include "tests/support/ExpectNear.h"

namespace {

// Two floors: floor 0 shows f0Show and hides f0Hide while the player is on
// it, floor 1 (spawn point at (0, 0, 20)) shows f1Show and hides f1Hide. A
// trigger to floor 1 stands at (5, 0, 0), the in-place toggle at (-5, 0, 0).
// The scene starts as floor 0 looks: f0Hide and f1Show hidden.
struct TwoFloors {
  TwoFloors() {
    scene.Service("floors", {{{"type", "FloorSwitcherManager"},
                              {"loadingScreen", "loading"},
                              {"floorContainers",
                               {{{"spawnPoint", "spawn0"}, {"disableObjects", {"f0Hide"}}, {"showObjects", {"f0Show"}}},
                                {{"spawnPoint", "spawn1"}, {"disableObjects", {"f1Hide"}}, {"showObjects", {"f1Show"}}}}}}});
    scene.Add(PurchaseScene::Object("loading", {{{"type", "Animator"}}}));
    scene.Add(PurchaseScene::Object("spawn0", {}, {0, 0, -5}));
    scene.Add(PurchaseScene::Object("spawn1", {}, {0, 0, 20}));
    for (const char* name : {"f0Hide", "f0Show", "f1Hide", "f1Show"}) scene.Add(PurchaseScene::Object(name));
    // The loop above added f0Hide, f0Show, f1Hide and f1Show, so size - 4 is f0Hide and back() is
    // f1Show. Both lines must stay directly behind it, as another object added in between would
    // shift the positions.
    scene.objects[scene.objects.size() - 4]["active"] = false;
    scene.objects.back()["active"] = false;
    // With radius 1 around x = 5, a player at x = 8 is clear of the volume.
    scene.Add(PurchaseScene::Object("up", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}},
                                           {{"type", "FloorTrigger"}, {"floorID", 1}}},
                                    {5, 0, 0}));
    scene.Add(PurchaseScene::Object("toggle", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}},
                                               {{"type", "FloorTrigger"}, {"isFirstFloor", true}}},
                                    {-5, 0, 0}));
    scene.Load();
    scene.Run(0.1);
  }
  GAME::Floors::FloorSwitcherManager& Floors() const { return scene.Get<GAME::Floors::FloorSwitcherManager>("floors"); }
  // A frozen player is one whose movement component is disabled.
  bool CanMove() const { return scene.Get<GAME::Player::CharacterMechanics>("player").enabled(); }
  // Counts all triggers since loading, so 0 proves that the screen never came up.
  int LoadingShown() const { return scene.Get<Platform::Animator>("loading").TriggerCount("show"); }
  Platform::Vector3 PlayerAt() const { return scene.Find("player").transform().position(); }

  PurchaseScene scene;
};

}  // namespace

TEST(FloorSwitcherManagerTest, LeavingATriggerToAnotherFloorMovesThePlayerThereBehindTheLoadingScreen) {
  TwoFloors shop;
  shop.scene.MoveTo({5, 0, 0});
  EXPECT_TRUE(shop.CanMove()) << "entering switches nothing";
  EXPECT_EQ(shop.LoadingShown(), 0);

  shop.scene.MoveTo({8, 0, 0});
  EXPECT_FALSE(shop.CanMove());
  EXPECT_EQ(shop.LoadingShown(), 1);
  EXPECT_TRUE(shop.Floors().IsSwitching());
  // The checks sit on either side of the first second: 0.9 s after leaving nothing has moved, at
  // 1.1 s the switch is done.
  shop.scene.Run(0.9);
  ExpectNear(shop.PlayerAt(), {8, 0, 0}, "not moved within the first second", 0.05f);
  EXPECT_EQ(shop.Floors().current, 0);

  shop.scene.Run(0.2);
  ExpectNear(shop.PlayerAt(), {0, 0, 20}, "at floor 1's spawn point", 0.05f);
  EXPECT_EQ(shop.Floors().current, 1);
  EXPECT_FALSE(shop.scene.Active("f1Hide"));
  EXPECT_TRUE(shop.scene.Active("f1Show"));
  EXPECT_TRUE(shop.scene.Active("f0Hide")) << "floor 0's objects switched back";
  EXPECT_FALSE(shop.scene.Active("f0Show"));
  EXPECT_FALSE(shop.CanMove()) << "still frozen for another second";

  // Now 1.9 s after leaving and still frozen; the next 0.2 s pass the two-second mark.
  shop.scene.Run(0.8);
  EXPECT_FALSE(shop.CanMove());
  shop.scene.Run(0.2);
  EXPECT_TRUE(shop.CanMove());
  EXPECT_FALSE(shop.Floors().IsSwitching());
}

TEST(FloorSwitcherManagerTest, LeavingTheTriggerOfTheFloorThePlayerIsOnSwitchesItBackAtOnce) {
  TwoFloors shop;
  // Written directly, so floor 1 counts as current without a switch and its two seconds of
  // waiting.
  shop.Floors().current = 1;
  shop.scene.MoveTo({5, 0, 0});
  shop.scene.MoveTo({8, 0, 0});
  EXPECT_TRUE(shop.scene.Active("f1Hide"));
  EXPECT_FALSE(shop.scene.Active("f1Show"));
  EXPECT_EQ(shop.Floors().current, 0);
  EXPECT_TRUE(shop.CanMove());
  EXPECT_EQ(shop.LoadingShown(), 0);
  // Longer than the one-second wait before a move, so a delayed one would show.
  shop.scene.Run(1.5);
  ExpectNear(shop.PlayerAt(), {8, 0, 0}, "not moved", 0.05f);
}

TEST(FloorSwitcherManagerTest, TheInPlaceToggleSwitchesFloorOnesObjectsAndTwoExitsRestoreThem) {
  TwoFloors shop;
  shop.scene.MoveTo({-5, 0, 0});
  shop.scene.MoveTo({-8, 0, 0});
  EXPECT_FALSE(shop.scene.Active("f1Hide"));
  EXPECT_TRUE(shop.scene.Active("f1Show"));
  // The second visit undoes the first. The toggle leaves current at 0 and shows no loading screen,
  // as the last two checks confirm.
  shop.scene.MoveTo({-5, 0, 0});
  shop.scene.MoveTo({-8, 0, 0});
  EXPECT_TRUE(shop.scene.Active("f1Hide"));
  EXPECT_FALSE(shop.scene.Active("f1Show"));
  EXPECT_EQ(shop.Floors().current, 0);
  EXPECT_EQ(shop.LoadingShown(), 0);
}
