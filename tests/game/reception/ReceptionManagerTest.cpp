/*
 * Checks how the cashier's serve timer, its staffing and the state of the queue's head decide when
 * a customer is served and paid for. Each test builds a fresh ServiceRig, sets stored values and
 * adds characters, calls Wire, and then advances the simulated world. Customers enter through the
 * cashier line, and the results are read from their phase, the serve timer, the coin pile and the
 * preference store. Payments are also made directly through ClientPays, which leaves the queue
 * out.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/game/ServiceRig.h"

using GAME::Basic::ResourceList;
using GAME::Clients::Customer;
using GAME::Clients::CustomerPhase;
using Platform::Vector3;

namespace {

// The two spots differ only in z, by 9 units, so moving between them changes nothing but whether
// the character stands in the zone.
const Vector3 IN_ZONE{-12.0f, 0.0f, -3.0f};
const Vector3 AWAY{-12.0f, 0.0f, 6.0f};

// A customer in the cashier queue holding its food, not yet served.
Customer& Queued(ServiceRig& rig, ResourceList kind, int items) {
  Customer& customer = rig.NewCustomer({-10.0f, 0.0f, 0.0f});
  rig.Feed(customer, kind, items, items);
  rig.cashierLine->AddClient(customer);
  return customer;
}

bool CanvasShown(const ServiceRig& rig) { return rig.cashier->canvasProgress->activeSelf(); }

}  // namespace

TEST(ReceptionManagerTest, TheTimerRunsOnlyWhileACharacterStandsInTheZoneAndResumesWhereItStopped) {
  ServiceRig rig;
  rig.cashier->timeServeClient = 2.0f;
  GAME::Player::PlayerBag& player = rig.AddCharacter("Player", AWAY);
  rig.Wire();
  // Capturing starts after Wire, so the counts below cover only what is logged once the character
  // begins to move in and out.
  Platform::LogCapture log;
  rig.Run(0.5);
  EXPECT_FALSE(CanvasShown(rig)) << "hidden while unstaffed";

  player.transform().SetPosition(IN_ZONE);
  rig.Run(1.0);
  EXPECT_TRUE(rig.cashier->IsActive());
  EXPECT_TRUE(CanvasShown(rig));
  EXPECT_EQ(log.Count("CASHIER - True"), 1);
  EXPECT_EQ(log.Count("True"), 1);
  const float half = rig.cashier->ServeTimer();
  EXPECT_NEAR(half, 1.0f, 0.05f);
  // The bar shows the share of timeServeClient that has passed: about 1.0 of 2.0 seconds gives a
  // fill of about 0.5.
  EXPECT_NEAR(rig.cashier->progressImage->fillAmount, half / 2.0f, 1e-5f);

  player.transform().SetPosition(AWAY);
  // Three seconds is longer than the whole 2-second timer, so a timer that ran on would be full by
  // now and one that was reset would read 0.
  rig.Run(3.0);
  EXPECT_FALSE(rig.cashier->IsActive());
  EXPECT_FALSE(CanvasShown(rig));
  EXPECT_EQ(log.Count("CASHIER - False"), 1);
  EXPECT_NEAR(rig.cashier->ServeTimer(), half, 0.03f) << "frozen while unstaffed";

  // The customer joins only now, with about 1 of the 2 seconds already on the timer, so it should
  // be served after the remaining second. A restarted timer would need 2.
  Customer& customer = Queued(rig, ResourceList::Baguette, 1);
  player.transform().SetPosition(IN_ZONE);
  const double served = rig.RunUntil([&] { return customer.Phase() == CustomerPhase::WalkingOut; });
  EXPECT_NEAR(served, 1.0, 0.1) << "resumed from half";
  EXPECT_EQ(rig.pile->RewardValue(), 1);
}

TEST(ReceptionManagerTest, AHiredCashierKeepsServingWhenThePlayerLeaves) {
  ServiceRig rig;
  // Stored before Wire, so the hire is already in place when the rig starts.
  rig.store->SetInt("Hire_StatusLevel", 2);
  rig.Wire();
  rig.cashier->SetActiveStatus(true);
  rig.cashier->SetActiveStatus(false);  // the player walked out of the zone
  EXPECT_TRUE(rig.cashier->IsActive());
  EXPECT_TRUE(CanvasShown(rig));
  Customer& first = Queued(rig, ResourceList::Baguette, 1);
  Customer& second = Queued(rig, ResourceList::Baguette, 2);
  rig.RunUntil([&] { return second.Phase() == CustomerPhase::WalkingOut; });
  EXPECT_EQ(first.Phase(), CustomerPhase::WalkingOut);
  // No time has passed before this run, so the world clock itself measures both services: one at
  // about 1 s, the other at about 2 s. The pile then holds 1 + 2 = 3 coins.
  EXPECT_NEAR(rig.Now(), 2.0, 3 * StorageRig::PACE_SLACK) << "one customer per second";
  EXPECT_EQ(rig.pile->RewardValue(), 3);
}

TEST(ReceptionManagerTest, AFullTimerServesTheNextCustomerToReachTheHeadOnTheNextFrame) {
  ServiceRig rig;
  rig.Wire();
  rig.cashier->SetActiveStatus(true);
  // With nobody in the queue the timer fills up and stays full instead of starting over. Serving
  // is what sets it back to 0, as the last check shows.
  rig.Run(3.0);
  EXPECT_GE(rig.cashier->ServeTimer(), rig.cashier->timeServeClient) << "full and waiting";
  Customer& customer = Queued(rig, ResourceList::Baguette, 1);
  rig.world.Step(StorageRig::FRAME);
  EXPECT_EQ(customer.Phase(), CustomerPhase::WalkingOut);
  EXPECT_FLOAT_EQ(rig.cashier->ServeTimer(), 0.0f);
}

TEST(ReceptionManagerTest, AHeadWaitingForATableHoldsTheCashier) {
  ServiceRig rig(0);  // no table bought: a head that wants one waits
  rig.Wire();
  rig.cashier->SetActiveStatus(true);
  Customer* waiting = nullptr;
  // Not every head wants a table, and one that doesn't leaves the queue for good. Customers are
  // therefore sent one at a time until one is left waiting, with 30 tries as the limit so that the
  // loop ends.
  for (int i = 0; i < 30 && !waiting; ++i) {
    Customer& head = Queued(rig, ResourceList::Bun, 1);
    rig.RunUntil([&] { return head.Phase() != CustomerPhase::InCashierQueue; });
    if (head.Phase() == CustomerPhase::WaitingForTable) waiting = &head;
  }
  ASSERT_NE(waiting, nullptr);
  Customer& behind = Queued(rig, ResourceList::Bun, 1);
  // Long enough for about three services at one per second, so the second customer's unchanged
  // phase is due to the waiting head and not to a lack of time.
  rig.Run(3.0);
  EXPECT_EQ(rig.cashierLine->GetCurrentClient(), waiting);
  EXPECT_EQ(behind.Phase(), CustomerPhase::InCashierQueue) << "nobody else is served meanwhile";
}

TEST(ReceptionManagerTest, APaymentBecomesOneCoinPerUnitOnThePile) {
  ServiceRig rig;
  rig.Wire();
  rig.Run(0.1);
  rig.cashier->ClientPays(3);
  EXPECT_EQ(rig.pile->RewardValue(), 3);
  EXPECT_EQ(rig.pile->CoinsInStack().size(), 3u);
  EXPECT_EQ(rig.store->GetInt("MoneyPlaceValue1"), 3);
}

// The tutorial moves on from the first payment (to buying the coffee
// machine) and from the coffee's (to clearing a table).
TEST(ReceptionManagerTest, APaymentProposesTheCoffeeMachineAndClearingATable) {
  // Pairs of the tutorial step before and after the payment. Step 3 stands for a step that a
  // payment must leave alone.
  const std::pair<int, int> cases[] = {{10, 11}, {14, 15}, {3, 3}};
  for (const auto& [before, after] : cases) {
    ServiceRig rig;
    GAME::Tutorial::TutorialManager& tutorial = rig.AddTutorial(before);
    rig.Wire();
    rig.Run(0.3);
    rig.cashier->ClientPays(3);
    EXPECT_EQ(rig.pile->RewardValue(), 3);
    EXPECT_EQ(tutorial.GetStep(), after) << "paid at step " << before;
  }
}
