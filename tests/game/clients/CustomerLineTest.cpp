/*
 * Runs customer lines on a simulated clock: a product line that creates its customers on a
 * countdown, and the cashier line, whose head is seated, sent out or kept waiting. Lines and
 * tables are added to a ServiceRig before Wire connects them, and the world is stepped after that.
 * Since the table decision contains a draw, the tests on it either repeat it often and accept a
 * band of results, or loop with a bound until the wanted outcome comes. The reward value of the
 * rig's pile shows who has paid so far.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/ServiceRig.h"
#include "tests/support/ExpectNear.h"

using GAME::Basic::ResourceList;
using GAME::Clients::Customer;
using GAME::Clients::CustomerPhase;
using Platform::Vector3;

namespace {

// Game times at which the line's customer count grew, while running.
std::vector<double> CreationTimes(ServiceRig& rig, const GAME::Clients::CustomerLineManager& line, double seconds) {
  std::vector<double> times;
  // Starting from the present count keeps customers who are already in line out of the result.
  std::size_t last = line.clients.size();
  const double end = rig.Now() + seconds;
  // The tolerance absorbs rounding summed over many frame steps, so no extra frame runs when the
  // clock lands a hair below end.
  while (rig.Now() < end - 1e-9) {
    rig.world.Step(StorageRig::FRAME);
    // Growth by several customers in one frame gives one entry. Because last also follows the
    // count downwards, a refill after a release is seen as growth, but a release and a creation
    // within the same frame would cancel out.
    if (line.clients.size() > last) times.push_back(rig.Now());
    last = line.clients.size();
  }
  return times;
}

}  // namespace

TEST(CustomerLineTest, ProductLineFillsItsQueuePointsOnTheCountdownAndRefillsOneIntervalAfterARelease) {
  ServiceRig rig;
  auto& line = rig.AddLine("BunLine", {0.0f, 0.0f, 0.0f}, 4);
  line.isActive = true;
  rig.Wire();

  // Creations fall at about 0, 2, 4 and 6 s, so ten seconds leave some four more in which a fifth
  // customer would show up.
  const std::vector<double> created = CreationTimes(rig, line, 10.0);
  ASSERT_EQ(created.size(), 4u) << "one customer per queue point, then no more";
  EXPECT_NEAR(created[0], StorageRig::FRAME, 1e-9) << "tempTimerSpawn starts at 0: the first comes at once";
  EXPECT_NEAR(created[3] - created[0], 3 * 2.0, 3 * StorageRig::PACE_SLACK) << "4 customers 3 intervals later";
  EXPECT_EQ(line.clientCounter, 4);
  for (std::size_t i = 0; i < 4; ++i) {
    ExpectNear(ServiceRig::Destination(*line.clients[i]), line.queuePoints[i]->position(), "client " + std::to_string(i));
  }

  // Releasing the head: the others keep their places until the next creation, then all move up.
  Customer& head = *line.clients[0];
  // From here clients[0] is the former second customer, which is why it is compared with
  // queuePoints[1] below.
  line.RemoveClientFromList(head);
  const double released = rig.Now();
  EXPECT_EQ(line.clientCounter, 3);
  ExpectNear(ServiceRig::Destination(*line.clients[0]), line.queuePoints[1]->position(), "keeps its place");
  // Three seconds hold one interval of 2 s but not two, so exactly one creation fits.
  const std::vector<double> refilled = CreationTimes(rig, line, 3.0);
  ASSERT_EQ(refilled.size(), 1u);
  // The last creation came at about 6 s and the release at 10 s. A countdown that ran on in the
  // full line would have expired by then and refilled the place at once instead of 2 s later.
  EXPECT_NEAR(refilled[0] - released, 2.0, StorageRig::PACE_SLACK)
      << "the countdown was reset at the last creation and waits while the line is full";
  for (std::size_t i = 0; i < 4; ++i) {
    ExpectNear(ServiceRig::Destination(*line.clients[i]), line.queuePoints[i]->position(), "moved up " + std::to_string(i));
  }
}

TEST(CustomerLineTest, AnInactiveLineCreatesNobody) {
  ServiceRig rig;
  auto& line = rig.AddLine("BunLine", {0.0f, 0.0f, 0.0f}, 4);
  rig.Wire();
  // Long enough for two intervals of 2 s, with isActive left as AddLine set it.
  rig.Run(5.0);
  EXPECT_TRUE(line.clients.empty());
}

TEST(CustomerLineTest, TemplatesAreUsedInTurnStartingWithTheSecond) {
  ServiceRig rig;
  const auto a = ItemTemplate("customer-a.json");
  const auto b = ItemTemplate("customer-b.json");
  const auto c = ItemTemplate("customer-c.json");
  rig.customerManager->customerPrefabs = {a, b, c};
  // The order is that of an index advanced before it is read: 1, 2, 0, 1, 2, 0, 1 for three
  // templates.
  const std::vector<Platform::TemplatePtr> expected{b, c, a, b, c, a, b};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rig.customerManager->GetRandomCustomer(), expected[i]) << i;

  // The same manager has just been called seven times with a longer list, so whatever position it
  // keeps must still lead to a valid entry.
  rig.customerManager->customerPrefabs = {a};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.customerManager->GetRandomCustomer(), a) << "a single template, call " << i;
}

TEST(CustomerLineTest, CashierQueueIsBusyWithNineCustomers) {
  ServiceRig rig;
  rig.Wire();
  for (int i = 0; i < 8; ++i) rig.cashierLine->AddClient(rig.NewCustomer({-10.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(rig.cashierLine->isBusy());
  rig.cashierLine->AddClient(rig.NewCustomer({-10.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(rig.cashierLine->isBusy());
  for (std::size_t i = 0; i < 9; ++i) {
    ExpectNear(ServiceRig::Destination(*rig.cashierLine->clients[i]), rig.cashierLine->queuePoints[i]->position(),
               "client " + std::to_string(i));
  }
}

// ---- The table decision ------------------------------------------------------------

TEST(CustomerLineTest, ServedBaguetteCustomerAlwaysLeavesWithoutATable) {
  ServiceRig rig;
  rig.AddTable("Table", {5.0f, 0.0f, 5.0f}, 40);
  rig.Wire();
  // If baguettes took part in the draw, about half of the heads would sit, so forty departures in
  // a row rule a draw out.
  for (int trial = 0; trial < 40; ++trial) {
    Customer& head = rig.ServedHead(ResourceList::Baguette, 1);
    rig.cashierLine->ClientAction();
    EXPECT_EQ(rig.cashierLine->GetCurrentClient(), nullptr) << "trial " << trial;
    EXPECT_EQ(head.SeatTable(), nullptr) << "trial " << trial;
    EXPECT_EQ(head.Phase(), CustomerPhase::WalkingOut) << "trial " << trial;
    ExpectNear(ServiceRig::Destination(head), rig.exitPoint->position(), "walks to its exit");
  }
  EXPECT_EQ(rig.pile->RewardValue(), 40) << "each paid its baguette";
}

TEST(CustomerLineTest, ServedBunCustomerWithAFreeTableSitsInAboutHalfOfTheDraws) {
  ServiceRig rig;
  // The 400 matches the number of trials, so that a place is still free at each draw; the
  // assertion inside the loop depends on that.
  GAME::Tables::Table& table = rig.AddTable("Table", {5.0f, 0.0f, 5.0f}, 400);
  rig.Wire();
  int seated = 0;
  constexpr int trials = 400;
  for (int trial = 0; trial < trials; ++trial) {
    Customer& head = rig.ServedHead(ResourceList::Bun, 2);
    rig.cashierLine->ClientAction();
    ASSERT_EQ(rig.cashierLine->GetCurrentClient(), nullptr) << "a free table: the head always leaves the queue";
    if (head.SeatTable() == &table) ++seated;
  }
  // 400 * 51 / 100 is 204 and the tolerance is 40, so 164 to 244 pass. The standard deviation is
  // about 10, which makes a failure by chance very unlikely.
  EXPECT_NEAR(seated, trials * 51 / 100, trials / 10) << "draws 0 … 50 sit";
  // Two buns at 2 coins each make 4 per customer, 1600 in all.
  EXPECT_EQ(rig.pile->RewardValue(), trials * 4) << "everybody pays, seated or not";
  EXPECT_FALSE(rig.sign->activeSelf());
}

TEST(CustomerLineTest, WithoutAFreeTableTheSignShowsAndTheHeadWaitsUntilALaterDrawSendsItOff) {
  ServiceRig rig(0);  // no table bought
  rig.Wire();
  // Heads leave or stay by the draw; the first one that stays waits at the front.
  Customer* waiting = nullptr;
  int left = 0;
  // Ends at the first head that stays. Running out of tries would take thirty leaving draws in a
  // row.
  for (int i = 0; i < 30 && !waiting; ++i) {
    Customer& head = rig.ServedHead(ResourceList::Bun, 1);
    rig.cashierLine->ClientAction();
    // A head that left is no longer current, so comparing addresses tells the two outcomes apart.
    if (rig.cashierLine->GetCurrentClient() == &head) {
      waiting = &head;
    } else {
      ++left;
    }
  }
  ASSERT_NE(waiting, nullptr);
  EXPECT_TRUE(rig.sign->activeSelf());
  EXPECT_TRUE(waiting->isClientReady) << "still served, still waiting";
  EXPECT_EQ(waiting->Phase(), CustomerPhase::WaitingForTable);
  EXPECT_EQ(rig.pile->RewardValue(), 2 * left) << "the waiting head pays only when it leaves the queue";

  // Somebody has to stand behind the waiting head, or its departure could not show that the queue
  // moves up.
  Customer& behind = rig.NewCustomer({-10.0f, 0.0f, 3.0f});
  rig.Feed(behind, ResourceList::Bun, 1, 1);
  rig.cashierLine->AddClient(behind);
  // Each call draws again for the same head, and a draw above 50 sends it off; the bound keeps the
  // loop finite should that never happen.
  for (int attempt = 0; attempt < 50 && rig.cashierLine->GetCurrentClient() == waiting; ++attempt) {
    rig.cashierLine->ClientAction();
  }
  ASSERT_EQ(rig.cashierLine->GetCurrentClient(), &behind) << "a later draw sends it off without a table";
  EXPECT_EQ(waiting->Phase(), CustomerPhase::WalkingOut);
  EXPECT_FALSE(rig.sign->activeSelf()) << "the sign goes when the head leaves";
  ExpectNear(ServiceRig::Destination(behind), rig.cashierLine->queuePoints[0]->position(), "moved up at once");
  EXPECT_EQ(rig.pile->RewardValue(), 2 * (left + 1));
}

TEST(CustomerLineTest, TheHeadLeavingRaisesTheEventOnce) {
  ServiceRig rig;
  rig.Wire();
  int raised = 0;
  // The event belongs to the class and not to one line, and the handler writes to a local
  // variable. The subscription is therefore held in the same scope and declared after raised, so
  // that it is destroyed first.
  Platform::Subscription subscription =
      GAME::Clients::ReceptionCustomerLine::OnClientGoToTable.Subscribe([&raised] { ++raised; });
  // A baguette customer leaves without a draw, so a single call is certain to raise the event.
  rig.ServedHead(ResourceList::Baguette, 1);
  rig.cashierLine->ClientAction();
  EXPECT_EQ(raised, 1);
  rig.cashierLine->ClientAction();
  EXPECT_EQ(raised, 1) << "an empty queue decides nothing";
  Customer& unserved = rig.NewCustomer({-10.0f, 0.0f, 0.0f});
  // Feed completes the order but does not do the cashier's part, unlike ServedHead, so the head is
  // not yet ready to go.
  rig.Feed(unserved, ResourceList::Bun, 1, 1);
  rig.cashierLine->AddClient(unserved);
  rig.cashierLine->ClientAction();
  EXPECT_EQ(raised, 1) << "a head the cashier has not served stays";
  EXPECT_EQ(rig.cashierLine->GetCurrentClient(), &unserved);
}
