/*
 * Checks how AdvancedWarehouse spreads items over its stacks, hands them out, saves its amounts
 * and rebuilds from them. Each test builds its own StorageRig, adds a store through AddStore and
 * usually stocks it through Fill. The assertions then compare local positions, stack sizes and the
 * integers in the rig's preference store. Positions can be checked straight after a call, without
 * stepping the world, because an item's transform takes its final place at once and only its
 * flight is left to play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/warehouse/AdvancedWarehouse.h"
#include "lumora/scripted_animation/ScriptedAnimationPlayer.h"
#include "tests/game/StorageRig.h"
#include "tests/support/ExpectNear.h"

using GAME::Basic::ResourceList;
using GAME::Warehouse::AdvancedWarehouse;
using Platform::Transform;
using Platform::Vector3;

namespace {

// A store of the kinds at position in world, wired to catalogue.
AdvancedWarehouse& AddStore(Platform::World& world, GAME::Basic::ResourceDatabase& catalogue,
                            std::vector<ResourceList> kinds, Vector3 position = {4, 0, 2}) {
  // The object is inactive while the component is added, so the store starts only once its kinds
  // and catalogue are set. Activating it earlier would let start-up run without them.
  Platform::GameObject& object = world.CreateGameObject("Pantry");
  object.SetActive(false);
  object.transform().SetPosition(position);
  auto& store = object.AddComponent<AdvancedWarehouse>();
  store.resourceTypes = std::move(kinds);
  InjectField(store, "_resourceDatabase", catalogue);
  object.SetActive(true);
  world.Step(StorageRig::FRAME);  // the stacks are rebuilt before the first frame
  return store;
}

// Adds count new items of kind; returns them in order.
std::vector<Transform*> Fill(AdvancedWarehouse& store, ResourceList kind, int count) {
  // The order of this list is the order of arrival, which the tests rely on to tell the newest
  // item from the oldest. Passing true to AddItem also saves the new amount.
  std::vector<Transform*> items;
  for (int i = 0; i < count; ++i) {
    Transform* item = store.CreateNewResourceObject(kind);
    store.AddItem(kind, *item, true);
    items.push_back(item);
  }
  return items;
}

// Sizes come in stack order, so a comparison checks which stack holds what and not just the total.
std::vector<std::size_t> StackSizes(const AdvancedWarehouse& store) {
  std::vector<std::size_t> sizes;
  for (int s = 0; s < AdvancedWarehouse::STACK_COUNT; ++s) sizes.push_back(store.Stack(s).size());
  return sizes;
}

}  // namespace

TEST(AdvancedWarehouseTest, ItemsFillTheFourStacksRoundRobinInADiagonalRow) {
  StorageRig rig;
  AdvancedWarehouse& store = AddStore(rig.world, *rig.database, {ResourceList::FlourSack});
  const std::vector<Transform*> items = Fill(store, ResourceList::FlourSack, 8);
  // Item i stands on stack i % 4 at level i / 4. Each stack is offset by (0.5, 0, 0.7) from the
  // one before and each level adds 0.36. Item 6, for example, is on stack 2 at level 1, which
  // gives (1.0, 0.36, 1.4).
  const Vector3 expected[] = {{0, 0, 0},       {0.5f, 0, 0.7f},     {1.0f, 0, 1.4f},     {1.5f, 0, 2.1f},
                              {0, 0.36f, 0}, {0.5f, 0.36f, 0.7f}, {1.0f, 0.36f, 1.4f}, {1.5f, 0.36f, 2.1f}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(items[static_cast<std::size_t>(i)]->parent(), &store.transform());
    ExpectNear(items[static_cast<std::size_t>(i)]->localPosition(), expected[i], "item " + std::to_string(i + 1), 1e-5f);
  }
  EXPECT_EQ(StackSizes(store), (std::vector<std::size_t>{2, 2, 2, 2}));
  // The last part of the key is the kind's code: 0 for FlourSack, 2 for Dough, 201 for Bun.
  EXPECT_EQ(rig.store->GetInt("AdvancedWarehouse_amount_0_0"), 8);
}

TEST(AdvancedWarehouseTest, TheNewestItemComesOutFirstAndFliesToItsTaker) {
  StorageRig rig;
  AdvancedWarehouse& store = AddStore(rig.world, *rig.database, {ResourceList::FlourSack});
  const std::vector<Transform*> items = Fill(store, ResourceList::FlourSack, 8);
  Platform::GameObject& counter = rig.world.CreateGameObject("Counter");
  counter.transform().SetPosition({-3, 0, 0});
  // i is both the index of the newest item left and the amount that must remain once it is taken:
  // taking items[7] leaves 7.
  for (int i = 7; i >= 0; --i) {
    Transform* taken = nullptr;
    ASSERT_TRUE(store.TryGetResource(ResourceList::FlourSack, counter.transform(), taken));
    EXPECT_EQ(taken, items[static_cast<std::size_t>(i)]) << "newest first";
    EXPECT_EQ(taken->parent(), &counter.transform());
    ExpectNear(taken->localPosition(), {0, 0, 0});
    EXPECT_EQ(rig.store->GetInt("AdvancedWarehouse_amount_0_0"), i);
    // With one kind the newest is always on top: nothing below moves.
    for (int j = 0; j < i; ++j) {
      EXPECT_NEAR(items[static_cast<std::size_t>(j)]->localPosition().y, j < 4 ? 0.0f : 0.36f, 1e-5f);
    }
  }
  // items[0] was the last one taken and no frame has run since, so its flight still has its full
  // length.
  const auto* flight = items[0]->gameObject().GetComponent<Lumora::ScriptedAnimation::ScriptedAnimationPlayer>();
  EXPECT_NEAR(flight->remainingTime(), 0.4f, 1e-5f) << "the take-out flight";

  // Starts as a non-null pointer, so the null check below proves that a failed take clears the
  // output and does not merely leave it alone.
  Transform* none = &counter.transform();
  EXPECT_FALSE(store.TryGetResource(ResourceList::FlourSack, counter.transform(), none));
  EXPECT_EQ(none, nullptr);
  EXPECT_FALSE(store.TryGetResource(ResourceList::Bun, counter.transform(), none)) << "a kind not held";
}

TEST(AdvancedWarehouseTest, ItemsAboveATakenOneSlideDownIntoTheGap) {
  StorageRig rig;
  AdvancedWarehouse& store = AddStore(rig.world, *rig.database, {ResourceList::FlourSack, ResourceList::Dough});
  const std::vector<Transform*> flour = Fill(store, ResourceList::FlourSack, 4);  // one per stack
  // All four stacks are one high by now, so the tie is broken by stack order and the dough lands
  // on stacks 0 and 1 at level 1.
  const std::vector<Transform*> dough = Fill(store, ResourceList::Dough, 2);      // on flour 1 and flour 2
  ExpectNear(dough[0]->localPosition(), {0, 0.36f, 0}, "dough 1 on the first stack");
  Platform::GameObject& mixer = rig.world.CreateGameObject("Mixer");
  Transform* taken = nullptr;
  // Newest first empties stacks 3 and 2 and then pulls the flour out from under the dough on
  // stacks 1 and 0, so the last one taken is flour[0].
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(store.TryGetResource(ResourceList::FlourSack, mixer.transform(), taken));
  EXPECT_EQ(taken, flour[0]);

  // Both dough items stood on a flour sack that has gone: each slides down.
  for (int i = 0; i < 2; ++i) {
    Transform& item = *dough[static_cast<std::size_t>(i)];
    ExpectNear(item.localPosition(), AdvancedWarehouse::StackPosition(i, 0), "dough " + std::to_string(i + 1), 1e-5f);
    const auto& runner = *item.gameObject().GetComponent<Lumora::ScriptedAnimation::ScriptedAnimationPlayer>();
    EXPECT_NEAR(runner.remainingTime(), 0.4f, 1e-5f) << "the shift-down flight";
    const auto* resource = item.gameObject().GetComponent<GAME::Resources::ResourceItem>();
    // The transform is already at level 0, while the visible box starts 0.18 above it, half of the
    // 0.36 level it drops.
    ExpectNear(resource->boxWrapper->position(),
               store.transform().TransformPoint(AdvancedWarehouse::StackPosition(i, 0)) + Vector3{0, 0.18f, 0},
               "its visual is held half way down at first", 1e-4f);
  }
  // Stacks 2 and 3 held only flour and are empty now. Stack 2 comes first among the equally low
  // ones, so the refill below goes there.
  EXPECT_EQ(StackSizes(store), (std::vector<std::size_t>{1, 1, 0, 0}));
  EXPECT_EQ(rig.store->GetInt("AdvancedWarehouse_amount_0_0"), 0);
  EXPECT_EQ(rig.store->GetInt("AdvancedWarehouse_amount_0_2"), 2);
  // The next item goes onto the lowest stack.
  ExpectNear(Fill(store, ResourceList::Dough, 1)[0]->localPosition(), AdvancedWarehouse::StackPosition(2, 0), "refill");
}

TEST(AdvancedWarehouseTest, TheAmountsRebuildFreshlyBalancedStacksOnTheNextRun) {
  StorageRig rig;
  {
    AdvancedWarehouse& store = AddStore(rig.world, *rig.database, {ResourceList::FlourSack, ResourceList::Dough});
    Fill(store, ResourceList::FlourSack, 2);
    Transform* quiet = store.CreateNewResourceObject(ResourceList::FlourSack);
    // This sack takes stack 2 and counts in the running store, but the saved amount stays at 2.
    // The dough that follows therefore stands on stack 3.
    store.AddItem(ResourceList::FlourSack, *quiet, false);  // not saved
    Fill(store, ResourceList::Dough, 1);
  }
  EXPECT_EQ(rig.store->GetInt("AdvancedWarehouse_amount_0_0"), 2);

  // The second world shares only the preference store with the first, so whatever its store holds
  // must come from the saved amounts.
  Platform::World next({.prefs = rig.store.get()});
  auto& catalogue = next.CreateGameObject("Catalogue").AddComponent<GAME::Basic::ResourceDatabase>();
  // The new world needs a catalogue of its own with the same entries, since the rebuild creates
  // items by kind.
  catalogue.productItems = rig.database->productItems;
  AdvancedWarehouse& store = AddStore(next, catalogue, {ResourceList::FlourSack, ResourceList::Dough});
  EXPECT_EQ(store.GetResourceCount(ResourceList::FlourSack), 2);
  EXPECT_EQ(store.GetResourceCount(ResourceList::Dough), 1);
  EXPECT_EQ(store.GetResourceCount(), 3);
  // Only the amounts are saved, not the stacks. Two flour sacks go to stacks 0 and 1 and the dough
  // to stack 2, although it stood on stack 3 in the first run.
  EXPECT_EQ(StackSizes(store), (std::vector<std::size_t>{1, 1, 1, 0})) << "stacks 0, 1 and 2";
  EXPECT_EQ(rig.store->GetInt("AdvancedWarehouse_amount_0_0"), 2) << "rebuilding writes nothing";
}

TEST(AdvancedWarehouseTest, AnItemOfAnotherKindStaysWhereItWas) {
  StorageRig rig;
  AdvancedWarehouse& store = AddStore(rig.world, *rig.database, {ResourceList::FlourSack});
  Platform::GameObject& bun = rig.world.CreateGameObject("Bun");
  bun.transform().SetPosition({9, 0, 9});
  // The save flag is set, yet a kind missing from resourceTypes must change nothing: not the
  // item's parent or position, not the count and not the preferences.
  store.AddItem(ResourceList::Bun, bun.transform(), true);
  EXPECT_EQ(bun.transform().parent(), nullptr);
  ExpectNear(bun.transform().position(), {9, 0, 9});
  EXPECT_EQ(store.GetResourceCount(), 0);
  EXPECT_FALSE(rig.store->HasKey("AdvancedWarehouse_amount_0_201"));
}
