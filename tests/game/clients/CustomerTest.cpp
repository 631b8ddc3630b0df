/*
 * Follows a customer from the counter through the cashier queue to a table, a meal and the exit,
 * comparing its phase with what should go along with it: items held, payment, trash, animation and
 * destination. CounterScene supplies a customer that is still being served at a counter, while
 * ServedHead supplies one that is ready to leave the cashier queue, so a test can begin at the
 * stage it needs. Timed checks measure from a moment read off the rig's clock, with a slack that
 * grows with the number of timed steps behind them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/clients/CustomerAnimator.h"
#include "game/clients/CustomerProgressView.h"
#include "platform/ui/TextLabel.h"
#include "tests/game/ServiceRig.h"
#include "tests/support/ExpectNear.h"

using GAME::Basic::ResourceList;
using GAME::Clients::Customer;
using GAME::Clients::CustomerPhase;
using Platform::Vector3;

namespace {

Platform::Animator& AnimatorOf(Customer& customer) { return *customer.GetComponent<Platform::Animator>(); }

// Puts the customer on its chair: the chair's volume seats it at the next physics step.
void ArriveAtChair(ServiceRig& rig, Customer& customer, const GAME::Tables::Table& table, int seat) {
  // Warping skips the walk. SetTable must have been called before and seat must be the one the
  // customer was given, because the wait below ends on leaving WalkingToChair.
  customer.GetComponent<Platform::NavMeshAgent>()->Warp(table.chairsTransform[static_cast<std::size_t>(seat)]->position());
  rig.RunUntil([&] { return customer.Phase() != CustomerPhase::WalkingToChair; }, 0.1);
}

// A line of customers spawned onto their queue points next to a counter at
// the origin that holds stock items of kind.
struct CounterScene {
  explicit CounterScene(ServiceRig& rig, ResourceList kind = ResourceList::Bun, int customers = 2, int stock = 10)
      : line(rig.AddLine("BunLine", {0.0f, 0.0f, -1.5f}, 4)),
        counter(rig.AddCounter("Counter", line, kind, {0.0f, 0.0f, 0.0f}, stock)) {
    // With the spawn point on the first queue point, the first customer is at the counter as soon
    // as it is created and needs no walk.
    line.spawnPoint = line.queuePoints[0];
    rig.Wire();
    line.isActive = true;
    rig.RunUntil([&] { return static_cast<int>(line.clients.size()) == customers; });
    // The line has four queue points and would go on filling them, so creation stops once the
    // wanted number is there.
    line.isActive = false;
  }
  // Makes the head current with the wanted count given (the counter draws it).
  Customer& ServeHeadWanting(int wanted) {
    // The counter draws the count at random, so the draw is repeated until it gives the wanted
    // one. A number the counter can't draw would keep this loop running forever.
    do counter.UpdateCurrentClient();
    while (counter.MaxFoodForClient() != wanted);
    return *counter.CurrentCustomer();
  }
  // Must be declared before counter: members are initialised in the order of declaration, and the
  // counter's initialiser uses line.
  GAME::Clients::ProductCustomerLine& line;
  GAME::Services::ServiceObject& counter;
};

}  // namespace

TEST(CustomerTest, WantsMoreUntilItHoldsItsCountThenStacksItsFoodAndLeavesForTheCashierQueue) {
  ServiceRig rig;
  CounterScene scene(rig);
  Customer& head = scene.ServeHeadWanting(2);
  // Taken now, because clients[1] will be clients[0] once the head has left.
  Customer& next = *scene.line.clients[1];
  EXPECT_EQ(head.Phase(), CustomerPhase::AtCounter);
  EXPECT_EQ(head.ParentServiceObject(), &scene.counter);
  EXPECT_EQ(head.wantLabel->text, "Bun x2");
  EXPECT_TRUE(head.wantLabel->gameObject().activeSelf());

  scene.counter.GiveFoodToClient();
  EXPECT_EQ(head.FoodToEat(), 1);
  EXPECT_FALSE(head.isClientReadyToReceiveFood);
  EXPECT_EQ(scene.line.GetCurrentClient(), &head) << "stays at the counter";
  // The label shows what is still missing, 2 - 1 = 1, not what was ordered.
  EXPECT_EQ(head.wantLabel->text, "Bun x1");
  EXPECT_TRUE(AnimatorOf(head).GetBool("carrying"));

  // The second bun completes the order. No frame runs between this call and the checks, so
  // changing queues, hiding the label and calling the next customer all have to happen inside it.
  scene.counter.GiveFoodToClient();
  EXPECT_EQ(head.Phase(), CustomerPhase::InCashierQueue);
  EXPECT_TRUE(rig.cashierLine->Contains(head));
  EXPECT_FALSE(scene.line.Contains(head));
  EXPECT_EQ(head.ParentServiceObject(), nullptr);
  EXPECT_EQ(scene.counter.CurrentCustomer(), &next) << "the next head is current in the same frame";
  EXPECT_FALSE(head.wantLabel->gameObject().activeSelf());
  ExpectNear(ServiceRig::Destination(head), rig.cashierLine->queuePoints[0]->position(), "walks to the cashier");
  ASSERT_EQ(head.Items().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Items hang on the bag point and are placed in its local space by their index, so the stack
    // moves along with the customer.
    EXPECT_EQ(head.Items()[i]->parent(), head.GetClientBagPoint());
    ExpectNear(head.Items()[i]->localPosition(), Customer::CalculateItemPosition(static_cast<std::int32_t>(i)),
               "item " + std::to_string(i));
  }
  EXPECT_EQ(head.Payment(), 4);
}

TEST(CustomerTest, SetFoodReturnsWhetherTheCustomerWantsMore) {
  ServiceRig rig;
  rig.Wire();
  Customer& customer = rig.NewCustomer({0.0f, 0.0f, 0.0f});
  // The items are made here and handed over directly, so the return value is tested without a
  // counter's draw in between.
  Platform::GameObject& first = rig.world.Instantiate(*ItemTemplate("bun.json"), {0, 0, 0}, Platform::Math::Identity);
  Platform::GameObject& second = rig.world.Instantiate(*ItemTemplate("bun.json"), {0, 0, 0}, Platform::Math::Identity);
  // One of two leaves something to want, two of two does not.
  EXPECT_TRUE(customer.SetFood(2, first.transform(), ResourceList::Bun));
  EXPECT_FALSE(customer.SetFood(2, second.transform(), ResourceList::Bun));
  // The flag goes up when the order is complete; with one bun of two, in the test above, it is
  // still false.
  EXPECT_TRUE(customer.isClientReadyToReceiveFood);
}

TEST(CustomerTest, WithAFullCashierQueueItWaitsAtItsCounterHoldingItsFoodAndJoinsWhenAPlaceFrees) {
  ServiceRig rig;
  CounterScene scene(rig);
  Customer& customer = scene.ServeHeadWanting(1);
  // The front place goes to a baguette customer because it leaves on the first ClientAction
  // without a draw, which makes the freed place below certain.
  rig.ServedHead(ResourceList::Baguette, 1);
  // Eight more behind the served head make nine, the number at which the queue counts as busy.
  for (int i = 0; i < 8; ++i) rig.cashierLine->AddClient(rig.NewCustomer({-10.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(rig.cashierLine->isBusy());

  rig.Feed(customer, ResourceList::Bun, 1, 1);
  EXPECT_EQ(customer.Phase(), CustomerPhase::WaitingForCashierQueue);
  EXPECT_EQ(scene.counter.CurrentCustomer(), &customer) << "stays current until it can join";
  EXPECT_EQ(customer.Items().size(), 1u);

  rig.cashierLine->ClientAction();  // the served baguette head leaves: a place is free
  // No frame has run since the place was freed, so the waiting customer is let in during
  // ClientAction itself.
  EXPECT_EQ(customer.Phase(), CustomerPhase::InCashierQueue);
  EXPECT_EQ(rig.cashierLine->clients.back(), &customer);
  // The counter has moved on to whoever now heads its own line, the second of the scene's two
  // customers.
  EXPECT_EQ(scene.counter.CurrentCustomer(), scene.line.GetCurrentClient());
}

// Payment = items × price; a seated meal leaves ⌈payment / 5⌉ trash items.
TEST(CustomerTest, PaysItsPriceAtTheCashierAndLeavesTrashByItsPaymentAfterTheMeal) {
  struct Case {
    ResourceList kind;
    int items;
    int payment;
    int trash;
  };
  // Two eclairs cost 2 * 4 = 8 and 8 / 5 rounds up to 2 trash items. Two cakes cost exactly 10,
  // which must give 2 and not be rounded on to 3, and a single coffee for 1 coin still leaves 1.
  const Case cases[] = {{ResourceList::Bun, 2, 4, 1},      {ResourceList::Coffee, 1, 1, 1},
                        {ResourceList::Croissant, 1, 3, 1}, {ResourceList::Eclair, 2, 8, 2},
                        {ResourceList::Cake, 2, 10, 2}};
  for (const Case& c : cases) {
    const std::string kind = GAME::Basic::NameOf(c.kind);
    // A new rig for each case, so that neither coins nor trash carry over from the one before.
    ServiceRig rig;
    GAME::Tables::Table& table = rig.AddTable("Table", {5.0f, 0.0f, 5.0f});
    // The kind needs an entry with its item template before its customer is made. Kinds without a
    // branch of their own, here the bun, fall back to bun.json.
    rig.database->productItems.push_back({c.kind, ItemTemplate(kind == "Coffee" ? "coffee.json"
                                                               : kind == "Croissant" ? "croissant.json"
                                                               : kind == "Eclair"    ? "eclair.json"
                                                               : kind == "Cake"      ? "cake.json"
                                                                                     : "bun.json"),
                                          "", ""});
    rig.Wire();
    Customer& customer = rig.ServedHead(c.kind, c.items);
    EXPECT_EQ(customer.Payment(), c.payment) << kind;
    // Calling SetTable directly goes round the draw in ClientAction, so the customer is certain to
    // be seated.
    customer.SetTable(table);
    EXPECT_EQ(rig.pile->RewardValue(), c.payment) << kind << ": paid when seated";
    // The pile holds one coin object for each coin of value.
    EXPECT_EQ(rig.pile->CoinsInStack().size(), static_cast<std::size_t>(c.payment)) << kind;
    ArriveAtChair(rig, customer, table, 0);
    // The longest meal here, two items, takes 3.5 + 2 * 5 = 13.5 s, well inside the limit.
    rig.RunUntil([&] { return customer.Phase() == CustomerPhase::Leaving; }, 20.0);
    EXPECT_EQ(table.TrashCounter(), c.trash) << kind;
    EXPECT_EQ(table.TrashItems().size(), static_cast<std::size_t>(c.trash)) << kind;
  }
}

TEST(CustomerTest, ABaguetteCustomerIsNeverSeated) {
  ServiceRig rig;
  GAME::Tables::Table& table = rig.AddTable("Table", {5.0f, 0.0f, 5.0f});
  rig.Wire();
  Customer& customer = rig.ServedHead(ResourceList::Baguette, 2);
  // The refusal has to come from SetTable itself, since this call does not pass through the
  // cashier's decision.
  customer.SetTable(table);
  EXPECT_EQ(customer.SeatTable(), nullptr);
  EXPECT_EQ(table.SeatsCounter(), 0);
  EXPECT_EQ(rig.pile->RewardValue(), 0) << "the ignored call pays nothing";
}

TEST(CustomerTest, SeatedTwoItemCustomerEatsForTenSecondsAfterTheDelayAndWalksOffTwoSecondsLater) {
  ServiceRig rig;
  GAME::Tables::Table& table = rig.AddTable("Table", {5.0f, 0.0f, 5.0f});
  rig.Wire();
  Customer& customer = rig.ServedHead(ResourceList::Bun, 2);
  customer.SetTable(table);
  EXPECT_EQ(customer.Phase(), CustomerPhase::WalkingToChair);
  ExpectNear(ServiceRig::Destination(customer), table.chairsTransform[0]->position(), "walks to its chair");

  ArriveAtChair(rig, customer, table, 0);
  // Read once the chair has taken the customer in, this is the zero point for the times of the
  // whole meal.
  const double sat = rig.Now();
  ASSERT_EQ(customer.Phase(), CustomerPhase::Seated);
  Platform::Animator& animator = AnimatorOf(customer);
  EXPECT_EQ(animator.TriggerCount("sitDown"), 1);
  ExpectNear(customer.transform().position(), table.chairsTransform[0]->position(), "on the chair");
  ASSERT_NE(customer.ProgressView(), nullptr) << "the eating display floats over it";

  // RunUntil returns the time it ran, here the 3.5 s between sitting down and the first bite.
  const double eating = rig.RunUntil([&] { return customer.Phase() == CustomerPhase::Eating; });
  EXPECT_NEAR(eating, 3.5, StorageRig::PACE_SLACK);
  ExpectNear(customer.transform().position(), table.chairsTransform[0]->position(), "stays on the chair");
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is what must be close to 1.
  EXPECT_NEAR(std::abs(glm::dot(customer.transform().rotation(), table.chairsTransform[0]->rotation())), 1.0f, 1e-4f)
      << "faces the way the chair does";
  // One item takes 5 s, so 2.5 s fill the image to 0.5.
  rig.Run(2.5);
  EXPECT_NEAR(customer.ProgressView()->progressImage->fillAmount, 0.5f, 0.02f) << "half of the first item";
  EXPECT_EQ(customer.Items().size(), 2u);
  rig.RunUntil([&] { return customer.Items().size() == 1; });
  // Measured from sitting down: 3.5 s of delay and 5 s for one item make 8.5 s. Several timed
  // steps lie behind it, hence the wider slack.
  EXPECT_NEAR(rig.Now() - sat, 3.5 + 5.0, 3 * StorageRig::PACE_SLACK) << "the top item goes first";

  rig.RunUntil([&] { return customer.Phase() == CustomerPhase::Leaving; }, 10.0);
  EXPECT_NEAR(rig.Now() - sat, 3.5 + 10.0, 4 * StorageRig::PACE_SLACK);
  EXPECT_EQ(animator.TriggerCount("stopEat"), 1);
  EXPECT_TRUE(customer.Items().empty());
  EXPECT_EQ(customer.ProgressView(), nullptr);
  // The seat is given back on standing up, about 2 s before the customer walks off.
  EXPECT_EQ(table.SeatsCounter(), 0);
  const double up = rig.Now();

  // The phase is already Leaving while it still stands at the table, so the new destination is the
  // sign that the walk has begun.
  rig.RunUntil([&] { return glm::distance(ServiceRig::Destination(customer), rig.exitPoint->position()) < 1e-4f; });
  EXPECT_NEAR(rig.Now() - up, 2.0, StorageRig::PACE_SLACK);
  EXPECT_FALSE(animator.GetBool("carrying"));
}

TEST(CustomerTest, EnteringItsChairAgainChangesNothing) {
  ServiceRig rig;
  GAME::Tables::Table& table = rig.AddTable("Table", {5.0f, 0.0f, 5.0f});
  rig.Wire();
  Customer& customer = rig.ServedHead(ResourceList::Bun, 1);
  customer.SetTable(table);
  ArriveAtChair(rig, customer, table, 0);
  ASSERT_EQ(customer.Phase(), CustomerPhase::Seated);
  table.chairsTransform[0]->gameObject().SetActive(false);  // the chair's volume reports anew
  table.chairsTransform[0]->gameObject().SetActive(true);
  // Runs past the 3.5 s delay into the meal, so a second sitting down would have shown in the
  // trigger count.
  rig.Run(5.0);
  EXPECT_EQ(AnimatorOf(customer).TriggerCount("sitDown"), 1);
  rig.RunUntil([&] { return customer.Phase() == CustomerPhase::Leaving; }, 10.0);
  // One bun is worth 2 coins and leaves 1 trash item; a meal counted twice would leave more.
  EXPECT_EQ(table.TrashCounter(), 1) << "one meal, one set of trash";
}

TEST(CustomerTest, TheExitVolumeRemovesTheCustomerWithItsFood) {
  ServiceRig rig;
  rig.Wire();
  Customer& customer = rig.ServedHead(ResourceList::Baguette, 2);
  rig.cashierLine->ClientAction();
  ASSERT_EQ(customer.Phase(), CustomerPhase::WalkingOut);
  // The plain reference must not be used once the customer is destroyed. These Refs can still be
  // asked, and read as false when their object is gone.
  Platform::Ref<Customer> watched = customer;
  Platform::Ref<Platform::Transform> item = customer.Items().front();
  // Puts the customer straight into the exit's volume instead of waiting for the walk.
  customer.GetComponent<Platform::NavMeshAgent>()->Warp({0.0f, 0.0f, 24.0f});
  rig.Run(0.1);
  EXPECT_FALSE(watched) << "removed";
  EXPECT_FALSE(item) << "its food went with it";
  EXPECT_EQ(rig.exit->CustomersOut(), 1);
}
