/*
 * Checks when a service counter takes the customer at the head of its line and when it hands over
 * food. A customer is taken first and then fed one item at a time from the counter's warehouse,
 * provided that it stands near enough, stock is left and the cashier queue has room. Once it has
 * what it wants it moves on to the cashier queue and the next head is taken. CounterRig wires a
 * counter to a single line, and the tests fill that line on demand.
 */
#include <gtest/gtest.h>

#include "tests/game/ServiceRig.h"
#include "tests/support/ExpectNear.h"

using GAME::Basic::ResourceList;
using GAME::Clients::Customer;
using GAME::Clients::CustomerPhase;
using Platform::Vector3;

namespace {

// A counter at the origin holding stock buns and its line, whose first queue
// point stands distance units in front of it.
struct CounterRig : ServiceRig {
  // The line is declared before the counter and so is created first, which the counter's
  // initialiser depends on. Wire comes last, when both exist.
  explicit CounterRig(float distance = 1.5f, int stock = 10)
      : line(AddLine("BunLine", {0.0f, 0.0f, -distance}, 4)),
        counter(AddCounter("Counter", line, ResourceList::Bun, {0.0f, 0.0f, 0.0f}, stock)) {
    Wire();
  }
  // Creates count customers on the line at once (a fast countdown).
  void Fill(int count) {
    line.timerSpawn = 0.0f;
    line.isActive = true;
    RunUntil([&] { return static_cast<int>(line.clients.size()) >= count; });
    // Switched off as soon as enough customers have appeared, so that no later arrival disturbs
    // the test. The countdown goes back to 2 seconds.
    line.isActive = false;
    line.timerSpawn = 2.0f;
  }
  void MoveTo(Customer& customer, Vector3 position) {
    auto* agent = customer.GetComponent<Platform::NavMeshAgent>();
    agent->Warp(position);
    // The destination is moved along with the agent, otherwise it would walk back towards its old
    // queue point.
    agent->SetDestination(position);
  }
  int Stock() const { return counter.warehousePlace->ItemInWarehouse(); }

  GAME::Clients::ProductCustomerLine& line;
  GAME::Services::ServiceObject& counter;
};

}  // namespace

TEST(ServiceObjectTest, TakesItsFirstCustomerThreeSecondsAfterStartUp) {
  CounterRig rig;
  rig.Fill(1);
  rig.RunUntil([&] { return rig.counter.CurrentCustomer() != nullptr; });
  // Measured from the start of the world, so the time spent in Fill is part of the three seconds.
  EXPECT_NEAR(rig.Now(), 3.0, StorageRig::PACE_SLACK);
  EXPECT_EQ(rig.counter.CurrentCustomer(), rig.line.GetCurrentClient());
  const int wanted = rig.counter.MaxFoodForClient();
  EXPECT_TRUE(wanted == 1 || wanted == 2) << wanted;
}

TEST(ServiceObjectTest, ServesOnlyACustomerWithinTwoUnits) {
  CounterRig rig(2.5f);
  rig.Fill(1);
  Customer& customer = *rig.line.GetCurrentClient();
  rig.RunUntil([&] { return glm::length(customer.transform().position() - Vector3{0, 0, -2.5f}) < 0.01f; });
  // Covers the 3-second start-up and leaves time for several hand-outs at 0.5 s each, so the
  // missing food is due to the distance alone. The customer is still taken as the current one.
  rig.Run(6.0);
  ASSERT_EQ(rig.counter.CurrentCustomer(), &customer);
  EXPECT_EQ(customer.FoodToEat(), 0) << "2.5 units away: the timer waits";

  rig.MoveTo(customer, {0.0f, 0.0f, -1.9f});
  const double waited = rig.RunUntil([&] { return customer.FoodToEat() == 1; });
  EXPECT_LE(waited, 0.5 + StorageRig::PACE_SLACK) << "at most timerPerFood (plus a frame) once within 2 units";
  EXPECT_EQ(rig.Stock(), 9);
}

TEST(ServiceObjectTest, AOneItemCustomerGetsExactlyOneAndTheNextHeadIsServed) {
  CounterRig rig;
  rig.Fill(2);
  rig.RunUntil([&] { return rig.counter.CurrentCustomer() != nullptr; });
  Customer& first = *rig.counter.CurrentCustomer();
  // Taken while both are in the line; after the first has left, index 1 would no longer be this
  // customer.
  Customer& second = *rig.line.clients[1];
  while (rig.counter.MaxFoodForClient() != 1) rig.counter.UpdateCurrentClient();  // redraw until it wants one

  rig.RunUntil([&] { return first.Phase() == CustomerPhase::InCashierQueue; });
  EXPECT_EQ(first.Items().size(), 1u);
  EXPECT_EQ(rig.Stock(), 9);
  EXPECT_EQ(rig.counter.CurrentCustomer(), &second);
  rig.MoveTo(second, {0.0f, 0.0f, -1.5f});  // the line moves up only at its next creation
  rig.RunUntil([&] { return second.Phase() == CustomerPhase::InCashierQueue; });
  EXPECT_EQ(second.Items().size(), static_cast<std::size_t>(second.MaxFood()));
  // The second customer may want one or two items, so the expected stock follows its own wish: 9 -
  // 2 = 7, for example.
  EXPECT_EQ(rig.Stock(), 9 - second.MaxFood());
  EXPECT_EQ(first.Items().size(), 1u) << "nothing more for the first";
}

TEST(ServiceObjectTest, HandsOutNothingWhileTheCashierQueueIsFull) {
  CounterRig rig;
  rig.Fill(1);
  // Nine customers fill the cashier queue, which would leave the served one nowhere to go. The
  // counter therefore keeps its food although stock and distance would allow a hand-out.
  for (int i = 0; i < 9; ++i) rig.cashierLine->AddClient(rig.NewCustomer({-10.0f, 0.0f, 0.0f}));
  rig.Run(8.0);
  ASSERT_NE(rig.counter.CurrentCustomer(), nullptr);
  EXPECT_EQ(rig.counter.CurrentCustomer()->FoodToEat(), 0);
  EXPECT_EQ(rig.Stock(), 10);
}

TEST(ServiceObjectTest, AnEmptyPlaceHandsNothingUntilThePlayerPutsItemsIn) {
  CounterRig rig(1.5f, 0);
  rig.Fill(1);
  // Past the 3-second start-up, so there is a current customer to refer to, still empty-handed
  // because the stock began at 0.
  rig.Run(5.0);
  Customer& customer = *rig.counter.CurrentCustomer();
  EXPECT_EQ(customer.FoodToEat(), 0);
  rig.counter.warehousePlace->AddItem({0.0f, 0.0f, 0.0f});
  const double waited = rig.RunUntil([&] { return customer.FoodToEat() == 1; });
  EXPECT_LE(waited, 0.5 + StorageRig::PACE_SLACK);
}

// The counter takes a customer who reaches the head of an empty line at any
// time, not only at start-up and at a hand-off.
TEST(ServiceObjectTest, ACustomerArrivingAtAnEmptyLineLaterIsServed) {
  CounterRig rig;
  // Runs past the moment at which the counter looks for its first customer, so that look finds
  // nobody.
  rig.Run(4.0);
  ASSERT_EQ(rig.counter.CurrentCustomer(), nullptr) << "the line was empty at start-up";
  rig.Fill(1);
  Customer& first = *rig.line.GetCurrentClient();
  while (rig.counter.MaxFoodForClient() != 1) rig.counter.UpdateCurrentClient();
  rig.RunUntil([&] { return first.Phase() == CustomerPhase::InCashierQueue; });
  ASSERT_EQ(first.Phase(), CustomerPhase::InCashierQueue);
  EXPECT_EQ(rig.counter.CurrentCustomer(), nullptr) << "the line was empty at the hand-off";

  rig.Run(2.0);
  rig.Fill(1);
  Customer& second = *rig.line.GetCurrentClient();
  // Here the test makes no UpdateCurrentClient call of its own, so the counter has to notice the
  // new head by itself.
  rig.RunUntil([&] { return second.Phase() == CustomerPhase::InCashierQueue; });
  EXPECT_EQ(second.Phase(), CustomerPhase::InCashierQueue);
}
