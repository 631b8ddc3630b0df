/*
 * Tests a machine that pulls units from its input places, spends time and puts products into its
 * own output place. The frames drive everything: the first one pulls a set of one unit per input,
 * later ones add to the crafting time, and a finished product may use up the set and pull the
 * next. Stock, units inside the machine, saved counters and the working flag are compared at each
 * stage. The tests also cover a restart from saved values, a full output, optional inputs and a
 * machine with no inputs.
 */
#include <gtest/gtest.h>

#include "tests/game/ProductionRig.h"

using GAME::Basic::ResourceList;
using GAME::Production::ResourceMachine;
using GAME::Production::ResourceMachineProperties;
using GAME::Warehouse::WarehousePlace;

namespace {

int Output(const ResourceMachine& machine) { return machine._warehousePlace->ItemInWarehouse(); }

}  // namespace

TEST(ResourceMachineTest, EachProductUsesOneUnitOfEveryInputAndComesOnTheFrameAfterItsTime) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 3, true);
  WarehousePlace& buns = rig.AddRemotePlace("Buns", ResourceList::Bun, 3, true);
  ResourceMachine& machine = rig.AddMachine("Mixer", ResourceList::Dough, {&flour, &buns});
  EXPECT_EQ(machine._warehousePlace->resourceType, ResourceList::Dough);

  rig.world.Step(StorageRig::FRAME);  // Start pulls the first set
  // One unit inside for each input, in the order the inputs were passed, and each place drops from
  // 3 to 2.
  EXPECT_EQ(machine.ResourceInMachine(), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(flour.ItemInWarehouse(), 2);
  EXPECT_EQ(buns.ItemInWarehouse(), 2);

  const double first = rig.RunUntil([&] { return Output(machine) == 1; }, 3.0);
  // Time accumulates from the first frame; the product needs one more frame
  // after the second is full, and float sums may need one more.
  EXPECT_GE(first, 1.0);
  EXPECT_LE(first, 1.0 + StorageRig::PACE_SLACK);
  EXPECT_EQ(machine.ResourceInMachine(), (std::vector<std::int32_t>{1, 1})) << "used one set, pulled the next";
  EXPECT_EQ(flour.ItemInWarehouse(), 1);
  EXPECT_EQ(buns.ItemInWarehouse(), 1);

  // The second product uses the second set and pulls the third, which empties both places.
  rig.RunUntil([&] { return Output(machine) == 2; }, 3.0);
  EXPECT_EQ(machine.ResourceInMachine(), (std::vector<std::int32_t>{1, 1})) << "the last set came in";
  EXPECT_EQ(flour.ItemInWarehouse(), 0);
  // Three seconds would be enough for more than one further product, so stopping at 3 shows that
  // the machine waits for inputs.
  rig.Run(3.0);
  EXPECT_EQ(Output(machine), 3) << "three sets, three products";
  EXPECT_EQ(machine.ResourceInMachine(), (std::vector<std::int32_t>{0, 0}));
  // The saved keys end in the index of the input: _0 for the flour, _1 for the buns.
  EXPECT_EQ(rig.store->GetInt("_resourceInMachine7_0"), 0);
  EXPECT_EQ(rig.store->GetInt("_resourceInMachine7_1"), 0);
  EXPECT_EQ(rig.store->GetInt("_productPerResourceCount7"), 0);
}

TEST(ResourceMachineTest, PulledUnitShowsAtTheReceptionPointAndIsGoneAfterTwoTenths) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 1, true);
  // Taken while the sack is still in the place, because once the machine has pulled it the place
  // no longer lists it. The Ref turns false when the sack is destroyed.
  Platform::Ref<Platform::GameObject> sack(flour.ResourceItems().back()->gameObject());
  ResourceMachine& machine = rig.AddMachine("Mixer", ResourceList::Dough, {&flour});
  rig.world.Step(StorageRig::FRAME);
  ASSERT_TRUE(sack);
  EXPECT_EQ(sack->transform().parent(), machine.receptionPoint.Get());
  EXPECT_EQ(rig.store->GetInt("_resourceInMachine7_0"), 1) << "saved on arrival";
  // The sack is looked at on both sides of the 0.2 s limit: still there after 0.15 s, gone after
  // 0.25 s.
  rig.Run(0.15);
  EXPECT_TRUE(sack);
  rig.Run(0.1);
  EXPECT_FALSE(sack);
}

TEST(ResourceMachineTest, RestartInTheMiddleOfASetFinishesThatSetFirst) {
  ProductionRig rig;
  // The saved state says that one unit is inside and that two products of its set are already
  // made. It has to be stored before the machine starts, which happens in the first frame.
  rig.store->SetInt("_resourceInMachine7_0", 1);
  rig.store->SetInt("_productPerResourceCount7", 2);
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 2, true);
  // One set now yields three products, so a set is used up only when the product count reaches 3.
  ResourceMachine& machine = rig.AddMachine("Mixer", ResourceList::Dough, {&flour},
                                            [](ResourceMachine& m, ResourceMachineProperties&) { m.productPerResource = 3; });
  rig.world.Step(StorageRig::FRAME);
  EXPECT_EQ(machine.ProductPerResourceCount(), 2);
  EXPECT_EQ(machine.ResourceInMachine(), (std::vector<std::int32_t>{2})) << "Start pulls one unit on top of the saved one";
  EXPECT_EQ(flour.ItemInWarehouse(), 1);

  // The set in progress needs a single product more. Finishing it takes the units from 2 to 1, and
  // the pull that follows brings them back to 2 and empties the place.
  rig.RunUntil([&] { return Output(machine) == 1; }, 3.0);
  // 3 − 2 = 1 product finished the saved set: one unit used, the next pulled.
  EXPECT_EQ(machine.ProductPerResourceCount(), 0);
  EXPECT_EQ(machine.ResourceInMachine(), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(flour.ItemInWarehouse(), 0);
  EXPECT_EQ(rig.store->GetInt("_productPerResourceCount7"), 0);

  // This product opens a new set, so the count goes from 0 to 1 of 3 and no unit is used yet.
  rig.RunUntil([&] { return Output(machine) == 2; }, 3.0);
  EXPECT_EQ(machine.ProductPerResourceCount(), 1);
  EXPECT_EQ(rig.store->GetInt("_productPerResourceCount7"), 1) << "saved after every product";
}

TEST(ResourceMachineTest, InputsNotRequiredLetItProduceWhileWorkingStaysFalseAndCountsGoNegative) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 0, true);
  ResourceMachine& machine =
      rig.AddMachine("Mixer", ResourceList::Dough, {&flour}, [&](ResourceMachine& m, ResourceMachineProperties& p) {
        // The flour place is empty, yet production goes on and each product still subtracts a
        // unit: 0, then -1, then -2.
        p.isResourceRequired = false;
        m.workingProcessAnimator = m.gameObject().AddComponent<Platform::Animator>();
      });
  rig.RunUntil([&] { return Output(machine) == 2; }, 5.0);
  EXPECT_EQ(Output(machine), 2);
  EXPECT_EQ(machine.ResourceInMachine(), (std::vector<std::int32_t>{-2}));
  // Products come out while this flag is false, so it cannot be used to tell whether the machine
  // is producing.
  EXPECT_FALSE(machine.isWorking);
  EXPECT_FALSE(machine.workingProcessAnimator->GetBool("working"));
}

TEST(ResourceMachineTest, FullOutputPausesAtTenKeepingItsTimeAndOneTakenAwayResumesNextFrame) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 20, true);
  ResourceMachine& machine =
      rig.AddMachine("Mixer", ResourceList::Dough, {&flour}, [&](ResourceMachine& m, ResourceMachineProperties&) {
        m.workingProcessAnimator = m.gameObject().AddComponent<Platform::Animator>();
        m.productionTimer = 0.5f;
      });
  // Nine items leave room for exactly one, so the machine's first product fills the output to 10.
  for (int i = 0; i < 9; ++i) machine._warehousePlace->AddItem({0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  EXPECT_TRUE(machine.isWorking);
  EXPECT_TRUE(machine.workingProcessAnimator->GetBool("working"));

  rig.RunUntil([&] { return Output(machine) == 10; }, 2.0);
  // Gives the machine a few frames to settle into the pause before its time is read; from then on
  // the value has to stay exactly equal.
  rig.Run(0.2);
  const float kept = machine.CraftingTime();
  // Four times the production time of 0.5 s, so a machine that did not pause would be seen to add
  // products.
  rig.Run(2.0);
  EXPECT_EQ(Output(machine), 10);
  EXPECT_EQ(machine.CraftingTime(), kept) << "the elapsed time is kept, not reset";
  EXPECT_FALSE(machine.isWorking);
  EXPECT_FALSE(machine.workingProcessAnimator->GetBool("working"));

  // Taking one leaves 9, and the next frame continues from the kept time instead of starting at
  // zero.
  machine._warehousePlace->RemoveItem();
  rig.world.Step(StorageRig::FRAME);
  EXPECT_GT(machine.CraftingTime(), kept);
  EXPECT_TRUE(machine.isWorking);
  rig.RunUntil([&] { return Output(machine) == 10; }, 1.0);
  EXPECT_EQ(Output(machine), 10);
}

TEST(ResourceMachineTest, MachineWithoutInputsIsNeverStoppedByAFullOutput) {
  ProductionRig rig;
  ResourceMachine& machine = rig.AddMachine("Oven", ResourceList::Bun, {});
  // Ten items would pause a machine that has inputs. Without inputs it goes on at one product a
  // second, so 2.5 s add two and give 12.
  for (int i = 0; i < 10; ++i) machine._warehousePlace->AddItem({0.0f, 0.0f, 0.0f});
  rig.Run(2.5);
  EXPECT_EQ(Output(machine), 12);
}

TEST(ResourceMachineTest, StateReportListsEachMachine) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 2, true);
  rig.AddMachine("Mixer", ResourceList::Dough, {&flour}, [](ResourceMachine& m, ResourceMachineProperties&) {
    m.productPerResource = 2;
    m.workingProcessAnimator = m.gameObject().AddComponent<Platform::Animator>();
  });
  // Just over one production time, so one product is out. With two products per set the unit is
  // not used up yet, which is why the report shows 1 unit and a count of 1.
  rig.Run(1.1);
  const nlohmann::json machines = Platform::StateReport::Build(rig.world)["machines"];
  ASSERT_EQ(machines.size(), 1u);
  EXPECT_EQ(machines[0]["name"], "Mixer");
  EXPECT_EQ(machines[0]["product"], "Dough");
  EXPECT_EQ(machines[0]["isWorking"], true);
  EXPECT_EQ(machines[0]["resourceInMachine"], nlohmann::json::array({1}));
  EXPECT_EQ(machines[0]["productPerResourceCount"], 1);
  EXPECT_EQ(machines[0]["outputCount"], 1);
}
