/*
 * Drives the carrying bag through small simulated worlds and checks what it picks up, gives away,
 * throws and shows. Most tests fill the bag or the saved stock, let the rig run so that start-up
 * and the bag's countdown are over, then set the bag's position to put it inside a station and
 * step until a count changes. Stations usually stand 6 units from the bag's start, so nothing is
 * exchanged before that move. Pace checks allow 1e-6 below the nominal interval for rounding and
 * PACE_SLACK above it, since a hand-over can only fall on a step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/player/CharacterMechanics.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/Haptics.h"
#include "tests/game/StorageRig.h"

using GAME::Basic::ResourceList;
using GAME::Player::PlayerBag;
using GAME::Resources::ResourceItem;
using GAME::Warehouse::WarehousePlace;
using Platform::Vector3;

namespace {

// Kinds without a case of their own become dough, so a test that loads another kind needs a case
// here first.
const char* TemplateFile(ResourceList kind) {
  switch (kind) {
    case ResourceList::Bun:
      return "bun.json";
    case ResourceList::Baguette:
      return "baguette.json";
    case ResourceList::Trash:
      return "trash.json";
    default:
      return "dough.json";
  }
}

// Loads the bag with freshly cloned items, bottom first.
std::vector<ResourceItem*> Load(StorageRig& rig, PlayerBag& bag, std::initializer_list<ResourceList> kinds) {
  // Items are handed straight to the bag, without a place, a trigger or the pick-up pace. The
  // result keeps the loading order, so items[0] is the bottom of the stack. The pointers are plain
  // ones and do not outlive their objects.
  std::vector<ResourceItem*> items;
  for (const ResourceList kind : kinds) {
    Platform::GameObject& object =
        rig.world.Instantiate(*ItemTemplate(TemplateFile(kind)), {0.0f, 0.0f, 3.0f}, Platform::Math::Identity);
    auto* item = object.GetComponent<ResourceItem>();
    bag.AddResourceItem(*item);
    items.push_back(item);
  }
  return items;
}

// Compares identity and not kind, which lets a test tell two baguettes apart. The item itself is
// not read, only its address.
bool Carried(const PlayerBag& bag, const ResourceItem* item) {
  for (const auto& entry : bag.ResourceItems()) {
    if (entry.Get() == item) return true;
  }
  return false;
}

// A bag-fed station that only this test knows: it takes the buns,
// bottom-most first, one every 0.1 s.
class BunBasket : public Platform::Component, public GAME::Warehouse::IItemReceiver {
 public:
  int HandOverTurn() const override { return 15; }
  float HandOverPace() const override { return 0.1f; }
  bool CarrierEntered(GAME::Warehouse::IItemCarrier&) override { return true; }
  bool TakeItem(GAME::Warehouse::IItemCarrier& carrier, std::size_t&) override {
    // The carrier picks the item by kind, so the index parameter stays unused. A null result means
    // no bun is left, and false reports that nothing was taken.
    ResourceItem* item = carrier.GetResourceItem(ResourceList::Bun);
    if (!item) return false;
    // The item is hung under the basket before the bag releases it; the test later checks this
    // parent.
    item->transform().SetParent(&transform());
    carrier.ReleaseItem(*item, gameObject());
    taken.push_back(item);
    times.push_back(GetWorld().GetTime().time());
    return true;
  }

  std::vector<const ResourceItem*> taken;
  std::vector<double> times;
};

// Tests compare these heights with plain equality, so the spacing has to come out as the exact
// float values, 0.2 per item from the bottom.
std::vector<float> StackHeights(const PlayerBag& bag) {
  std::vector<float> heights;
  for (const auto& entry : bag.ResourceItems()) heights.push_back(entry->transform().localPosition().y);
  return heights;
}

}  // namespace

TEST(PlayerBagTest, FullBagMarkerShowsFromTheFourthItemAndEachPickUpPulses) {
  StorageRig rig;
  // Ten in stock for five pick-ups, so the supply cannot run out and end the loop early.
  rig.store->SetInt("WarehousePlaceValue_Dough_2", 10);
  rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  for (int count = 1; count <= 5; ++count) {
    // The wait gives up after a second, so the count is asserted before anything is concluded from
    // it. The marker comes on at four, yet a fifth item is still picked up: the marker alone does
    // not stop the bag.
    rig.RunUntil([&] { return bag.ItemCounter() == count; }, 1.0);
    ASSERT_EQ(bag.ItemCounter(), count);
    EXPECT_EQ(bag.maxCapacityUI->activeSelf(), count >= 4) << count << " items";
  }
  EXPECT_EQ(rig.world.GetHaptics().lightPulses(), 5);
  EXPECT_EQ(StackHeights(bag), (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f}));

}

TEST(PlayerBagTest, HelperBagGivesNoHapticPulse) {
  StorageRig rig;
  // Three items and a full second are on offer, so ending with one shows the helper's own limit
  // and not a lack of stock.
  rig.store->SetInt("WarehousePlaceValue_Dough_2", 3);
  rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f});
  PlayerBag& helper = rig.AddCharacter("Helper", {0.0f, 0.0f, 0.0f}, true);
  rig.Run(1.0);
  EXPECT_EQ(helper.ItemCounter(), 1);
  EXPECT_EQ(rig.world.GetHaptics().lightPulses(), 0);
  EXPECT_TRUE(helper.maxCapacityUI->activeSelf()) << "1 item is at least a capacity of 0";
}

TEST(PlayerBagTest, CarriedItemTakesItsCustomPoseAndZeroScaleMeansOne) {
  StorageRig rig;
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  const std::vector<ResourceItem*> items = Load(rig, bag, {ResourceList::Bun});
  EXPECT_EQ(items[0]->transform().localScale(), Vector3(1.0f));

  // Cloned by hand instead of through Load, because the custom pose has to be set before
  // AddResourceItem applies it.
  Platform::GameObject& object =
      rig.world.Instantiate(*ItemTemplate("bun.json"), {0.0f, 0.0f, 3.0f}, Platform::Math::Identity);
  auto& tilted = *object.GetComponent<ResourceItem>();
  tilted.customRotation = {0.0f, 90.0f, 0.0f};
  tilted.customScale = {0.5f, 0.5f, 0.5f};
  bag.AddResourceItem(tilted);
  EXPECT_EQ(tilted.transform().localScale(), Vector3(0.5f));
  // A quarter turn about y carries forward (0, 0, 1) to (1, 0, 0), so x near 1 proves the rotation
  // was applied.
  const Vector3 forward = tilted.transform().localRotation() * Platform::Math::Forward;
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
  // As the second item it sits at 0.2 although it is scaled to half: the spacing does not shrink
  // with the item.
  EXPECT_NEAR(tilted.transform().localPosition().y, 0.2f, 1e-6f);
}

TEST(PlayerBagTest, ReceiveOnlyPlaceTakesMatchingItemsBottomMostFirstAndTheRestCloseUp) {
  StorageRig rig;
  WarehousePlace& counter = rig.AddPlace("Counter", ResourceList::Baguette, {6.0f, 0.0f, 0.0f},
                                         [](WarehousePlace& p) { p.onlyReceive = true; });
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  // Buns and baguettes alternate, so the matching items are at 1 and 3, and each has a bun
  // directly beneath it that must be skipped.
  const std::vector<ResourceItem*> items =
      Load(rig, bag, {ResourceList::Bun, ResourceList::Baguette, ResourceList::Bun, ResourceList::Baguette});
  rig.Run(0.5);  // the bag's countdown is spent: the first give-away is immediate

  bag.transform().SetPosition({6.0f, 0.0f, 0.0f});
  const double lowerGone = rig.RunUntil([&] { return !Carried(bag, items[1]); }, 1.0);
  EXPECT_TRUE(Carried(bag, items[3])) << "the lower baguette leaves first";
  EXPECT_EQ(StackHeights(bag), (std::vector<float>{0.0f, 0.2f, 0.4f})) << "the gap closes at once";
  // RunUntil returns the seconds since its own call, so this is the gap between the two
  // give-aways, the counter's pace of 0.2 s, and not the time since arrival.
  const double upperGone = rig.RunUntil([&] { return !Carried(bag, items[3]); }, 1.0);
  EXPECT_LE(lowerGone, 0.05);
  EXPECT_GE(upperGone, 0.2 - 1e-6);
  EXPECT_LE(upperGone, 0.2 + StorageRig::PACE_SLACK);

  // Another second gives the buns time to leave as well if the counter were to accept them; only
  // then are both stacks checked.
  rig.Run(1.0);
  ASSERT_EQ(bag.ItemCounter(), 2);
  EXPECT_EQ(bag.ResourceItems()[0].Get(), items[0]);
  EXPECT_EQ(bag.ResourceItems()[1].Get(), items[2]);
  EXPECT_EQ(StackHeights(bag), (std::vector<float>{0.0f, 0.2f}));
  ASSERT_EQ(counter.ItemInWarehouse(), 2);
  // The counter stacks in order of arrival, so the lower baguette, which left first, is at its
  // bottom. The saved count has to follow the change too.
  EXPECT_EQ(counter.ResourceItems()[0].Get(), items[1]);
  EXPECT_EQ(items[1]->transform().parent(), &counter.transform());
  EXPECT_EQ(rig.store->GetInt(counter.SaveKey()), 2);
}

TEST(PlayerBagTest, SupplyPlaceIsNotFilledFromTheBag) {
  StorageRig rig;
  // The kind matches what the bag carries, so only the missing onlyReceive can be why nothing is
  // handed over.
  WarehousePlace& supply = rig.AddPlace("Supply", ResourceList::Bun, {6.0f, 0.0f, 0.0f});
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  Load(rig, bag, {ResourceList::Bun, ResourceList::Bun});
  bag.transform().SetPosition({6.0f, 0.0f, 0.0f});
  rig.Run(1.0);
  EXPECT_EQ(bag.ItemCounter(), 2);
  EXPECT_EQ(supply.ItemInWarehouse(), 0);
}

TEST(PlayerBagTest, TrashBinTakesTheWholeStackTopFirstEveryFiveHundredthsEvenAfterLeaving) {
  StorageRig rig;
  Platform::GameObject& bin = rig.AddTrashBin({6.0f, 0.0f, 0.0f});
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  const std::vector<ResourceItem*> items = Load(
      rig, bag,
      {ResourceList::Trash, ResourceList::Bun, ResourceList::Dough, ResourceList::Trash, ResourceList::Baguette});
  // These references turn false once their object is destroyed, which the plain pointers in items
  // cannot show. After the throws, items serves only for comparing addresses.
  std::vector<Platform::Ref<Platform::GameObject>> objects;
  for (ResourceItem* item : items) objects.emplace_back(item->gameObject());
  rig.Run(0.5);

  bag.transform().SetPosition({6.0f, 0.0f, 0.0f});
  std::vector<const ResourceItem*> order;
  std::vector<double> times;
  const double end = rig.Now() + 1.0;
  // Stepped one frame at a time because the top item must be noted before the step that may remove
  // it. Two throws in one frame would be recorded as one, and the size check after the loop would
  // then fail.
  while (rig.Now() < end) {
    const std::size_t before = bag.ResourceItems().size();
    const ResourceItem* top = before ? bag.ResourceItems().back().Get() : nullptr;
    rig.world.Step(StorageRig::FRAME);
    if (bag.ResourceItems().size() < before) {
      order.push_back(top);
      times.push_back(rig.Now());
      // The thrown item may still be read here, as it lives on for 0.3 s under the bin.
      EXPECT_EQ(top->transform().parent(), &bin.transform());
      // Walking out after the first throw does not stop the rest.
      bag.transform().SetPosition({0.0f, 0.0f, 0.0f});
    }
  }
  ASSERT_EQ(order.size(), 5u);
  // Throw 0 is items[4], the top, and throw 4 is items[0], the bottom. Four gaps of 0.05 s put the
  // last throw about 0.2 s after the first and its destruction at about 0.5 s, well within the
  // one-second loop.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(order[i], items[4 - i]) << "throw " << i;
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 0.05 - 1e-6) << i;
    EXPECT_LE(times[i] - times[i - 1], 0.05 + StorageRig::PACE_SLACK) << i;
  }
  EXPECT_EQ(bag.ItemCounter(), 0);
  EXPECT_FALSE(bag.GetComponent<Platform::Animator>()->GetBool("carrying"));
  // Each thrown item is gone 0.3 s after its throw.
  for (const auto& object : objects) EXPECT_FALSE(object) << "thrown items are destroyed";
}

TEST(PlayerBagTest, AStationTheBagNeverNamedIsFedThroughTheReceiverRoleAtItsOwnPace) {
  StorageRig rig;
  Platform::GameObject& object = rig.world.CreateGameObject("BunBasket");
  object.transform().SetPosition({6.0f, 0.0f, 0.0f});
  auto& trigger = object.AddComponent<Platform::SphereCollider>();
  trigger.isTrigger = true;
  trigger.radius = 1.0f;
  auto& basket = object.AddComponent<BunBasket>();
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  // Three buns are loaded but the bag leaves after two, so the last one can show that leaving
  // stops the basket, unlike the trash bin.
  const std::vector<ResourceItem*> items =
      Load(rig, bag, {ResourceList::Bun, ResourceList::Baguette, ResourceList::Bun, ResourceList::Bun});
  rig.Run(0.5);

  bag.transform().SetPosition({6.0f, 0.0f, 0.0f});
  rig.RunUntil([&] { return basket.taken.size() == 2; }, 1.0);
  bag.transform().SetPosition({0.0f, 0.0f, 0.0f});  // leaving ends the give-away
  rig.Run(0.5);
  ASSERT_EQ(basket.taken, (std::vector<const ResourceItem*>{items[0], items[2]})) << "bottom-most first";
  // The counter works at 0.2 s and the bin at 0.05 s, so 0.1 s can only come from the basket's own
  // HandOverPace.
  EXPECT_NEAR(basket.times[1] - basket.times[0], 0.1, StorageRig::PACE_SLACK);
  EXPECT_EQ(StackHeights(bag), (std::vector<float>{0.0f, 0.2f})) << "the baguette and the last bun close up";
  EXPECT_EQ(items[0]->transform().parent(), &object.transform());
}

TEST(PlayerBagTest, SwitchingTheBagOffStopsItsGiveAways) {
  // Switched off and carried away, a bag must not go on throwing across the scene.
  const std::function<void(PlayerBag&, bool)> switches[] = {
      [](PlayerBag& bag, bool on) { bag.gameObject().SetActive(on); },
      [](PlayerBag& bag, bool on) { bag.SetEnabled(on); },
  };
  for (const auto& turn : switches) {
    StorageRig rig;
    rig.AddTrashBin({0.0f, 0.0f, 0.0f});
    WarehousePlace& counter = rig.AddPlace("Counter", ResourceList::Bun, {-6.0f, 0.0f, 0.0f},
                                           [](WarehousePlace& p) { p.onlyReceive = true; });
    PlayerBag& bag = rig.AddCharacter("Player", {6.0f, 0.0f, 0.0f});
    rig.Run(0.1);
    Load(rig, bag, {ResourceList::Trash, ResourceList::Trash, ResourceList::Trash, ResourceList::Trash});
    bag.transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Stopping after the first of four throws leaves three still due. At 0.05 s each they would be
    // gone within 0.15 s, so the one-second run after switching on again would reveal any that
    // survived.
    rig.RunUntil([&] { return bag.ItemCounter() == 3; });
    turn(bag, false);
    bag.transform().SetPosition({30.0f, 0.0f, 0.0f});
    rig.Run(0.1);
    turn(bag, true);
    rig.Run(1.0);
    EXPECT_EQ(bag.ItemCounter(), 3) << "nothing thrown from afar";

    // The two buns go on top of the three remaining trash items. The counter takes one, and the
    // second, due 0.2 s later, must not follow once the bag has been switched off.
    Load(rig, bag, {ResourceList::Bun, ResourceList::Bun});
    bag.transform().SetPosition({-6.0f, 0.0f, 0.0f});
    rig.RunUntil([&] { return counter.ItemInWarehouse() == 1; });
    turn(bag, false);
    bag.transform().SetPosition({30.0f, 0.0f, 0.0f});
    rig.Run(0.1);
    turn(bag, true);
    rig.Run(1.0);
    EXPECT_EQ(counter.ItemInWarehouse(), 1) << "nothing handed to the counter from afar";
  }
}

TEST(PlayerBagTest, EnteringTheBinWithAnEmptyBagDoesNothing) {
  StorageRig rig;
  rig.AddTrashBin({0.0f, 0.0f, 0.0f});
  // The stock is far from the bin, so the bag stays empty for its whole time there.
  rig.store->SetInt("WarehousePlaceValue_Dough_2", 3);
  WarehousePlace& place = rig.AddPlace("Dough", ResourceList::Dough, {6.0f, 0.0f, 0.0f});
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.5);
  // Picking up after leaving the bin keeps the items: the bin was never armed.
  bag.transform().SetPosition({6.0f, 0.0f, 0.0f});
  // Had the bin started on the empty bag, it would throw these items too, since its throwing goes
  // on after the bag leaves. Three carried and none left in the place rule that out.
  rig.Run(1.0);
  EXPECT_EQ(bag.ItemCounter(), 3);
  EXPECT_EQ(place.ItemInWarehouse(), 0);
}

TEST(PlayerBagTest, StackSwayNeverExceedsTwoTenthsAndDiesWithinOneSecondOfStandingStill) {
  StorageRig rig;
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  // Switched off while the parts are put together, so that the sway flag, the joystick and the
  // speeds are set before the bag and its mechanics run again.
  bag.gameObject().SetActive(false);
  bag.animateStack = true;
  auto& mechanics = bag.gameObject().AddComponent<GAME::Player::CharacterMechanics>();
  mechanics.mContr = bag.gameObject().AddComponent<Platform::Joystick>();
  mechanics.maxMoveSpeed = 0.5f;
  mechanics.maxRotateSpeed = 20.0f;
  bag.gameObject().SetActive(true);
  rig.Run(0.1);
  Load(rig, bag, {ResourceList::Bun, ResourceList::Bun, ResourceList::Bun, ResourceList::Bun, ResourceList::Bun});

  // Walking in a tight circle keeps the character turning.
  float largest = 0.0f;  // of |x offset| ÷ √index, the amplitude seen
  for (int frame = 0; frame < 180; ++frame) {
    // Ten radians per second at 60 frames per second: 180 frames turn the stick through nearly 30
    // radians, almost five circles.
    const float angle = 10.0f * static_cast<float>(frame) / 60.0f;
    rig.world.GetInput().SetJoystick({std::cos(angle), std::sin(angle)});
    rig.world.Step(StorageRig::FRAME);
    // Starts at 1 because the bottom item has index 0, which would mean dividing by zero below.
    for (std::size_t i = 1; i < bag.ResourceItems().size(); ++i) {
      const Vector3 local = bag.ResourceItems()[i]->transform().localPosition();
      // The sway grows with the square root of the index, so dividing by it gives one limit for
      // all heights: an offset of 0.4 at index 4 counts as 0.2.
      largest = std::max(largest, std::abs(local.x) / std::sqrt(static_cast<float>(i)));
      EXPECT_NEAR(local.y, 0.2f * static_cast<float>(i), 1e-6f);
    }
    EXPECT_EQ(bag.ResourceItems()[0]->transform().localPosition().x, 0.0f) << "the bottom item never moves";
  }
  // The lower bound keeps the test from passing with a stack that does not sway at all.
  EXPECT_GT(largest, 0.1f) << "turning sways the stack";
  EXPECT_LE(largest, 0.2f + 1e-6f);

  rig.world.GetInput().SetJoystick({0.0f, 0.0f});
  rig.Run(0.02);  // the next physics step sees the character standing still
  rig.Run(1.0);
  for (const auto& item : bag.ResourceItems()) EXPECT_NEAR(item->transform().localPosition().x, 0.0f, 1e-5f);
}

TEST(PlayerBagTest, BagStatusHidesAndShowsTheWholeStack) {
  StorageRig rig;
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  const std::vector<ResourceItem*> items = Load(rig, bag, {ResourceList::Bun});
  bag.BagStatus(false);
  // Read through the hierarchy, so the check holds whether the items themselves or a parent above
  // them is switched off.
  EXPECT_FALSE(items[0]->gameObject().activeInHierarchy());
  bag.BagStatus(true);
  EXPECT_TRUE(items[0]->gameObject().activeInHierarchy());
}

TEST(PlayerBagTest, StateReportListsEachBagBottomToTopWithItsMarker) {
  StorageRig rig;
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.AddCharacter("Helper", {5.0f, 0.0f, 0.0f}, true);
  rig.Run(0.1);
  // Four items are just enough for the player's marker. The helper's bag stays empty and is
  // expected to show none, even though its capacity is 0.
  Load(rig, bag, {ResourceList::Bun, ResourceList::Trash, ResourceList::Baguette, ResourceList::Bun});
  const nlohmann::json state = Platform::StateReport::Build(rig.world);
  ASSERT_EQ(state["bags"].size(), 2u);
  EXPECT_EQ(state["bags"][0]["name"], "Player");
  // The kinds differ in both directions of the stack, Trash before Baguette, so a list from top to
  // bottom would not match.
  EXPECT_EQ(state["bags"][0]["items"], nlohmann::json::array({"Bun", "Trash", "Baguette", "Bun"}));
  EXPECT_EQ(state["bags"][0]["fullMarkerShown"], true);
  EXPECT_EQ(state["bags"][1]["name"], "Helper");
  EXPECT_TRUE(state["bags"][1]["items"].empty());
  EXPECT_EQ(state["bags"][1]["fullMarkerShown"], false);
}
