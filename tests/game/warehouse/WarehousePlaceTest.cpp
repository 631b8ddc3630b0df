/*
 * Exercises storage places through a rig that owns a world and a preference store. Each test
 * builds a rig, adds places and characters, lets game time run and then compares three views of
 * the same stock: the place's item list, the bag's counter and the stored count. A count must be
 * put in the store before AddPlace, because the items are already rebuilt when that call returns.
 * Settings of a place go into AddPlace's callback for the same reason. No test walks a character
 * in: it is set down on the place or moved by SetPosition, and the next steps notice it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistration.h"
#include "tests/game/StorageRig.h"
#include "tests/support/ExpectNear.h"

using GAME::Basic::ResourceList;
using GAME::Warehouse::WarehousePlace;
using Platform::Vector3;

namespace {

// Sits on an item and notes the stored count of flour places when the item
// wakes up: what a kill at that moment would leave behind.
class StoredCountProbe : public Platform::Component {
 public:
  // Shared by every probe and kept after a world is gone, so a test has to clear it before it
  // builds the place it wants to watch.
  static inline std::vector<int> seen;
  // The fallback -1 keeps a missing key apart from a stored 0. The key is fixed, so the probe fits
  // only a flour place whose saveId is 0.
  void Awake() override { seen.push_back(GetWorld().GetPrefs().GetInt("WarehousePlaceValue_FlourSack_0", -1)); }
};
// Makes the type known under the name that the probe's item template uses in its JSON. The two
// spellings must stay equal, or the template cannot name the component.
const Platform::ComponentRegistration<StoredCountProbe> probeRegistration("StoredCountProbe");


// Game times at which the value returned by count changed, while running.
std::vector<double> ChangeTimes(StorageRig& rig, const std::function<int()>& count, double seconds) {
  std::vector<double> times;
  // Read before the first step, so a change within the very first frame is reported as well.
  int last = count();
  const double end = rig.Now() + seconds;
  // Now() grows by one frame per step, and rounding can leave it a hair below end. The small
  // margin prevents an extra frame in that case.
  while (rig.Now() < end - 1e-9) {
    rig.world.Step(StorageRig::FRAME);
    // One entry per frame with a change, whatever its size: two items moving in the same frame
    // give one time. The size of the result equals the number of items only while they move
    // singly.
    if (count() != last) times.push_back(rig.Now());
    last = count();
  }
  return times;
}

}  // namespace

TEST(WarehousePlaceTest, GridFillsAlongXThenZThenUpAndFreesTheTopCell) {
  StorageRig rig;
  // The place stands at x = 3 while AddItem is handed the world origin. Local positions that match
  // the cells therefore show that the point passed in does not decide where an item ends up.
  WarehousePlace& place = rig.AddPlace("Dough", ResourceList::Dough, {3.0f, 0.0f, 0.0f}, [](WarehousePlace& p) {
    p.maxWidth = 2;
    p.maxLength = 2;
  });
  // With two cells per side, item i belongs at x = (i % 2) * 0.5, z = (i / 2 % 2) * 0.7 and y = (i
  // / 4) * 0.36. Item 3 gives (0.5, 0, 0.7); item 4 is the first of the second layer and gives (0,
  // 0.36, 0).
  const Vector3 cells[] = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.7f}, {0.5f, 0, 0.7f}, {0, 0.36f, 0}};
  for (int i = 0; i < 5; ++i) place.AddItem({0.0f, 0.0f, 0.0f});
  ASSERT_EQ(place.ItemInWarehouse(), 5);
  for (int i = 0; i < 5; ++i) {
    const Platform::Transform& item = place.ResourceItems()[static_cast<std::size_t>(i)]->transform();
    EXPECT_EQ(item.parent(), &place.transform()) << "without grid root the place holds its items";
    ExpectNear(item.localPosition(), cells[i], "cell " + std::to_string(i), 1e-5f);
    ExpectNear(item.localScale(), {1, 1, 1}, "scale " + std::to_string(i), 1e-5f);
  }

  // The top comes out first, and its cell is the next free one.
  Platform::Transform* fifth = &place.ResourceItems().back()->transform();
  Platform::GameObject& machine = rig.world.CreateGameObject("Machine");
  Platform::Transform* taken = nullptr;
  // The item itself changes hands, not a copy: the pointer noted before the call comes back, now
  // parented to the machine and at its local origin.
  ASSERT_TRUE(place.TryGetResource(machine.transform(), taken));
  EXPECT_EQ(taken, fifth);
  EXPECT_EQ(taken->parent(), &machine.transform());
  ExpectNear(taken->localPosition(), {0, 0, 0}, "taken item", 1e-5f);
  Platform::Transform* refill = place.AddItem({0.0f, 0.0f, 0.0f});
  ASSERT_NE(refill, nullptr);
  ExpectNear(refill->localPosition(), cells[4], "cell after removal", 1e-5f);

  // The refill brought the count back to five, so two removals leave three items, and the next one
  // gets index 3, which is cell (0.5, 0, 0.7).
  place.RemoveItem();
  place.RemoveItem();
  EXPECT_EQ(place.ItemInWarehouse(), 3);
  ExpectNear(place.AddItem({0.0f, 0.0f, 0.0f})->localPosition(), cells[3], "cell after two removals", 1e-5f);
}

TEST(WarehousePlaceTest, TakingFromAnEmptyPlaceFailsWithoutEffects) {
  StorageRig rig;
  WarehousePlace& place = rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
  Platform::GameObject& machine = rig.world.CreateGameObject("Machine");
  // Starts out non-null, so that the later check proves the failed call cleared it instead of
  // leaving it alone.
  Platform::Transform* taken = &machine.transform();
  EXPECT_FALSE(place.TryGetResource(machine.transform(), taken));
  EXPECT_EQ(taken, nullptr);
  // Removing from an empty place must neither push the count below 0 nor write it. The missing key
  // also shows that merely adding an empty place stores nothing.
  place.RemoveItem();
  EXPECT_EQ(place.ItemInWarehouse(), 0);
  EXPECT_FALSE(rig.store->HasKey(place.SaveKey()));
}

TEST(WarehousePlaceTest, NegativeSaveIdBecomesTheKindsCodeInTheKey) {
  StorageRig rig;
  WarehousePlace& flour = rig.AddPlace("Flour", ResourceList::FlourSack, {0.0f, 0.0f, 0.0f});
  WarehousePlace& trays = rig.AddPlace("Trays", ResourceList::TrayBaguette, {5.0f, 0.0f, 0.0f});
  // An explicit saveId is kept as it is. This is how two places of one kind get separate counts;
  // with the default both flour places would share the key ending in _0.
  WarehousePlace& third = rig.AddPlace("Flour3", ResourceList::FlourSack, {9.0f, 0.0f, 0.0f},
                                       [](WarehousePlace& p) { p.saveId = 3; });
  EXPECT_EQ(flour.saveId, 0);
  EXPECT_EQ(trays.saveId, 100);
  // Every AddItem stores the new count at once, so the keys can be read without running a frame.
  flour.AddItem({0.0f, 0.0f, 0.0f});
  trays.AddItem({0.0f, 0.0f, 0.0f});
  trays.AddItem({0.0f, 0.0f, 0.0f});
  third.AddItem({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(rig.store->GetInt("WarehousePlaceValue_FlourSack_0"), 1);
  EXPECT_EQ(rig.store->GetInt("WarehousePlaceValue_TrayBaguette_100"), 2);
  EXPECT_EQ(rig.store->GetInt("WarehousePlaceValue_FlourSack_3"), 1);
  // Items above code 98 take the place's kind; a tray place stamps its own.
  EXPECT_EQ(trays.ResourceItems().back()->resourceType, ResourceList::TrayBaguette);
}

TEST(WarehousePlaceTest, StoredCountRebuildsThatManyItemsAtStartUp) {
  StorageRig rig;
  rig.store->SetInt("WarehousePlaceValue_FlourSack_0", 7);
  WarehousePlace& place = rig.AddPlace("Flour", ResourceList::FlourSack, {2.0f, 0.0f, 1.0f}, [](WarehousePlace& p) {
    p.maxWidth = 2;
    p.maxLength = 2;
  });
  ASSERT_EQ(place.ItemInWarehouse(), 7);
  // Rebuilding seven items must not add seven to the stored count.
  EXPECT_EQ(rig.store->GetInt("WarehousePlaceValue_FlourSack_0"), 7);
  // Index 6 in a grid of two by two: 6 % 2 = 0 gives x = 0, 6 / 2 % 2 = 1 gives z = 0.7, and 6 / 4
  // = 1 gives y = 0.36.
  ExpectNear(place.ResourceItems()[6]->transform().localPosition(), {0.0f, 0.36f, 0.7f}, "seventh cell", 1e-5f);
  // 7 is above the refill threshold: the count stays.
  rig.Run(6.0);
  // Six seconds cover the refill due after 1 s and the next one due after 5 s, so neither of them
  // took place.
  EXPECT_EQ(place.ItemInWarehouse(), 7);
}

TEST(WarehousePlaceTest, RebuildingAtStartUpNeverStoresASmallerCount) {
  StorageRig rig;
  // The probe sits beside the ResourceItem, so each item made from this template reports once as
  // it wakes.
  const std::filesystem::path probeItem = rig.folder.Write("probe-sack.json", R"({ "objects": [
    { "id": "item", "components": [ { "type": "ResourceItem", "resourceType": "FlourSack" },
                                    { "type": "StoredCountProbe" } ] } ] })");
  // Has to happen before AddPlace, which creates the items from the prefab found here.
  for (auto& entry : rig.database->productItems) {
    if (entry.resourceType == ResourceList::FlourSack) entry.ObjectPrefab = Platform::Template::Load(probeItem);
  }
  rig.store->SetInt("WarehousePlaceValue_FlourSack_0", 5);
  StoredCountProbe::seen.clear();
  Platform::LogCapture quiet;  // the probe items have no flight
  const WarehousePlace& place = rig.AddPlace("Flour", ResourceList::FlourSack, {0.0f, 0.0f, 0.0f});
  EXPECT_EQ(place.ItemInWarehouse(), 5);
  // Five items wake, and each sees the full 5. A rebuild that stored the count as it went along
  // would show smaller numbers here, and stopping it halfway would lose the rest of the stock.
  EXPECT_EQ(StoredCountProbe::seen, (std::vector<int>{5, 5, 5, 5, 5})) << "a kill during the rebuild keeps all 5";
  EXPECT_EQ(rig.store->GetInt("WarehousePlaceValue_FlourSack_0"), 5);
}

TEST(WarehousePlaceTest, RawGoodsRefillOneSecondAfterStartThenEveryFourSecondsUpToTheThreshold) {
  StorageRig rig;
  WarehousePlace& flour = rig.AddPlace("Flour", ResourceList::FlourSack, {0.0f, 0.0f, 0.0f});
  WarehousePlace& dough = rig.AddPlace("Dough", ResourceList::Dough, {5.0f, 0.0f, 0.0f});
  // Same kind as the first place, so only onlyReceive can keep it from refilling. Its own saveId
  // keeps it from writing to the first place's key.
  WarehousePlace& receiving = rig.AddPlace("Receiving", ResourceList::FlourSack, {10.0f, 0.0f, 0.0f},
                                           [](WarehousePlace& p) {
                                             p.onlyReceive = true;
                                             p.saveId = 9;
                                           });
  // Refills are due at about 1, 5, 9, 13 and 17 s. A sixth would come near 21 s, so running for 25
  // s and seeing exactly five changes proves that refilling stops at the threshold.
  const std::vector<double> times = ChangeTimes(rig, [&] { return flour.ItemInWarehouse(); }, 25.0);
  ASSERT_EQ(times.size(), 5u);
  EXPECT_GE(times[0], 1.0);
  // A change is only seen at the end of a frame, so it may be noticed somewhat late but not early.
  // The slack is therefore added to the upper bound alone.
  EXPECT_LE(times[0], 1.0 + StorageRig::PACE_SLACK);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 4.0) << "refill " << i;
    EXPECT_LE(times[i] - times[i - 1], 4.0 + StorageRig::PACE_SLACK) << "refill " << i;
  }
  EXPECT_EQ(flour.ItemInWarehouse(), 5);
  EXPECT_EQ(rig.store->GetInt("WarehousePlaceValue_FlourSack_0"), 5);
  EXPECT_EQ(dough.ItemInWarehouse(), 0);
  EXPECT_EQ(receiving.ItemInWarehouse(), 0);
}

TEST(WarehousePlaceTest, SupplyPlaceHandsOutEveryFifteenHundredthsUntilTheBagIsOverCapacity) {
  StorageRig rig;
  // No saveId is set below, so the key ends in Dough's own code, 2. Dough does not refill by
  // itself, which means that only the hand-out changes the count.
  rig.store->SetInt("WarehousePlaceValue_Dough_2", 10);
  WarehousePlace& place = rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
  GAME::Player::PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});

  // Five items with gaps of 0.15 s need about 0.6 s. The rest of the 3 s is there to show that no
  // sixth item follows, although five are left in the place.
  const std::vector<double> times = ChangeTimes(rig, [&] { return bag.ItemCounter(); }, 3.0);
  ASSERT_EQ(times.size(), 5u);
  EXPECT_LE(times[0], 0.05) << "the first item comes at the first physics step";
  for (std::size_t i = 1; i < times.size(); ++i) {
    // The small allowance only absorbs rounding in the difference of two summed times.
    EXPECT_GE(times[i] - times[i - 1], 0.15 - 1e-6) << i;
    EXPECT_LE(times[i] - times[i - 1], 0.15 + StorageRig::PACE_SLACK) << i;
  }
  EXPECT_EQ(bag.ItemCounter(), 5);
  EXPECT_EQ(place.ItemInWarehouse(), 5);
  EXPECT_EQ(rig.store->GetInt("WarehousePlaceValue_Dough_2"), 5);
  for (const auto& item : bag.ResourceItems()) EXPECT_EQ(item->transform().parent(), bag.playerBagTransformPoint.Get());
}

TEST(WarehousePlaceTest, HelperBagReceivesExactlyOneItem) {
  StorageRig rig;
  rig.store->SetInt("WarehousePlaceValue_Dough_2", 10);
  WarehousePlace& place = rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
  GAME::Player::PlayerBag& helper = rig.AddCharacter("Helper", {0.0f, 0.0f, 0.0f}, true);
  // Time for about thirteen gaps of 0.15 s, so a second item would have arrived if one were
  // allowed.
  rig.Run(2.0);
  // The hand-out ends once the bag holds more than its capacity, not when it reaches it. With a
  // capacity of 0, the first item is still given (0 is not above 0) and the second is not (1 is).
  EXPECT_EQ(helper.Capacity(), 0);
  EXPECT_EQ(helper.ItemCounter(), 1);
  EXPECT_EQ(place.ItemInWarehouse(), 9);
}

TEST(WarehousePlaceTest, LockedPlaceIgnoresCharacters) {
  StorageRig rig;
  rig.store->SetInt("WarehousePlaceValue_Dough_2", 3);
  Platform::Animator* animator = nullptr;
  WarehousePlace& place = rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f}, [&](WarehousePlace& p) {
    p.isLock = true;
    animator = &p.gameObject().AddComponent<Platform::Animator>();
  });
  GAME::Player::PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(1.0);
  EXPECT_EQ(bag.ItemCounter(), 0);
  EXPECT_EQ(place.ItemInWarehouse(), 3);
  // The lock holds back the whole entry and not just the items: the animator flag stays off too.
  EXPECT_FALSE(animator->GetBool("in"));
}

TEST(WarehousePlaceTest, EntryAndExitDriveTheAnimatorFlag) {
  StorageRig rig;
  Platform::Animator* animator = nullptr;
  rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f},
               [&](WarehousePlace& p) { animator = &p.gameObject().AddComponent<Platform::Animator>(); });
  GAME::Player::PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  // The place is empty, so the flag has to follow the character's presence and cannot depend on
  // anything being handed out.
  rig.Run(0.1);
  EXPECT_TRUE(animator->GetBool("in"));
  bag.transform().SetPosition({10.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  EXPECT_FALSE(animator->GetBool("in"));
}

TEST(WarehousePlaceTest, ItemAddedByAMachineReachesTheCharacterAlreadyInside) {
  StorageRig rig;
  WarehousePlace& place = rig.AddPlace("Output", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
  GAME::Player::PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  // The character enters while there is no stock. Finding nothing to give must not make the place
  // forget it, because it does not enter a second time.
  rig.Run(1.0);
  ASSERT_EQ(bag.ItemCounter(), 0) << "nothing to hand out yet";

  place.AddItem({2.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  EXPECT_EQ(bag.ItemCounter(), 1);
  EXPECT_EQ(place.ItemInWarehouse(), 0);
}

TEST(WarehousePlaceTest, LeavingStopsTheHandOut) {
  StorageRig rig;
  rig.store->SetInt("WarehousePlaceValue_Dough_2", 10);
  WarehousePlace& place = rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
  GAME::Player::PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  // Stops in the middle of the hand-out, with eight items left and room in the bag, so that
  // leaving is the only thing that can end it.
  rig.RunUntil([&] { return bag.ItemCounter() == 2; });
  bag.transform().SetPosition({10.0f, 0.0f, 0.0f});
  rig.Run(1.0);
  EXPECT_EQ(bag.ItemCounter(), 2);
  EXPECT_EQ(place.ItemInWarehouse(), 8);
}

TEST(WarehousePlaceTest, SwitchingThePlaceOffStopsTheHandOutToACharacterThatLeftMeanwhile) {
  // Switched off, a place hears no leave: the character may be anywhere by the time it is back.
  const std::function<void(WarehousePlace&, bool)> switches[] = {
      [](WarehousePlace& place, bool on) { place.gameObject().SetActive(on); },
      [](WarehousePlace& place, bool on) { place.SetEnabled(on); },
  };
  // A new rig for each way of switching, since both rounds need the full stock of ten and an empty
  // bag.
  for (const auto& turn : switches) {
    StorageRig rig;
    rig.store->SetInt("WarehousePlaceValue_Dough_2", 10);
    WarehousePlace& place = rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
    GAME::Player::PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
    rig.RunUntil([&] { return bag.ItemCounter() == 2; });
    turn(place, false);
    bag.transform().SetPosition({30.0f, 0.0f, 0.0f});
    // Frames must pass while the place is off, so that the character's move happens without the
    // place noticing.
    rig.Run(0.1);
    turn(place, true);
    // A place that still remembered its receiver would now go on filling a bag 30 units away. Both
    // counts must stay as they were when it was switched off.
    rig.Run(1.0);
    EXPECT_EQ(bag.ItemCounter(), 2);
    EXPECT_EQ(place.ItemInWarehouse(), 8);
  }
}

TEST(WarehousePlaceTest, LastCharacterInReceivesAndEitherLeavingStopsTheHandOut) {
  StorageRig rig;
  rig.store->SetInt("WarehousePlaceValue_Dough_2", 10);
  WarehousePlace& place = rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
  GAME::Player::PlayerBag& first = rig.AddCharacter("First", {0.0f, 0.0f, 0.0f});
  GAME::Player::PlayerBag& second = rig.AddCharacter("Second", {10.0f, 0.0f, 0.0f});
  rig.RunUntil([&] { return first.ItemCounter() == 2; });

  // Close enough to be inside together with the first character, which does not move for the whole
  // test.
  second.transform().SetPosition({0.3f, 0.0f, 0.0f});
  rig.RunUntil([&] { return second.ItemCounter() == 2; });
  EXPECT_EQ(first.ItemCounter(), 2) << "the one that entered last receives";

  // The first character is still inside and its bag has room, yet the hand-out does not return to
  // it. The place follows one receiver and does not fall back to an earlier one.
  second.transform().SetPosition({10.0f, 0.0f, 0.0f});
  rig.Run(1.0);
  EXPECT_EQ(first.ItemCounter(), 2) << "the other leaving stopped the hand-out";
  EXPECT_EQ(second.ItemCounter(), 2);
  EXPECT_EQ(place.ItemInWarehouse(), 6);
}

TEST(WarehousePlaceTest, StateReportListsEachPlaceWithKindCountAndWhetherItOnlyReceives) {
  StorageRig rig;
  rig.store->SetInt("WarehousePlaceValue_Dough_2", 2);
  rig.AddPlace("DoughPile", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
  rig.AddPlace("Counter", ResourceList::Baguette, {5.0f, 0.0f, 0.0f}, [](WarehousePlace& p) { p.onlyReceive = true; });
  const nlohmann::json state = Platform::StateReport::Build(rig.world);
  // Comparing parsed JSON ignores the order of the fields but not that of the list, so places must
  // be reported in the order they were added. The Counter's saveId of 200 is the code of its kind,
  // filled in because none was set.
  EXPECT_EQ(state["storagePlaces"], nlohmann::json::parse(R"([
      {"name": "DoughPile", "kind": "Dough", "items": 2, "onlyReceive": false, "saveId": 2,
       "saveKey": "WarehousePlaceValue_Dough_2"},
      {"name": "Counter", "kind": "Baguette", "items": 0, "onlyReceive": true, "saveId": 200,
       "saveKey": "WarehousePlaceValue_Baguette_200"}])"));
}
