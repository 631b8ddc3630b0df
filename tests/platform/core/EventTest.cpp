/*
 * Checks the rules of Event and Subscription: a handler is called as long as its Subscription
 * lives, a handler added during a raise waits for the next one, and a handler removed during a
 * raise is skipped. The tests keep each Subscription in a variable whose end or reset they
 * control, and count the calls. Either side may die first: a Subscription left behind by its event
 * turns inactive.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace Platform {
namespace {

TEST(EventTest, HandlersRunInSubscriptionOrderUntilTheirSubscriptionDies) {
  Event<int> event;
  std::vector<int> calls;
  Subscription first = event.Subscribe([&](int value) { calls.push_back(value); });
  {
    const Subscription second = event.Subscribe([&](int value) { calls.push_back(value * 10); });
    event.Invoke(1);
  }
  event.Invoke(2);
  first = Subscription();
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<int>{1, 10, 2}));
  EXPECT_FALSE(event.HasSubscribers());
}

TEST(EventTest, HandlerRemovedByAnEarlierHandlerDuringARaiseIsNotCalled) {
  Event<> event;
  // Optional, so that the first handler can capture it before the second is subscribed.
  std::optional<Subscription> victim;
  int victimCalls = 0;
  const Subscription killer = event.Subscribe([&] { victim.reset(); });
  victim = event.Subscribe([&] { ++victimCalls; });
  event.Invoke();
  EXPECT_EQ(victimCalls, 0);
  EXPECT_TRUE(event.HasSubscribers());
}

TEST(EventTest, HandlerAddedDuringARaiseWaitsForTheNextRaise) {
  Event<> event;
  std::vector<Subscription> added;
  int lateCalls = 0;
  const Subscription adder = event.Subscribe([&] {
    // Enough subscriptions to make the handler list grow while it is walked.
    for (int i = 0; i < 16; ++i) added.push_back(event.Subscribe([&] { ++lateCalls; }));
  });
  event.Invoke();
  EXPECT_EQ(lateCalls, 0);
  // Ends 15 of the 16 subscriptions. The next raise calls the one left, while the 16 it adds wait
  // again, hence one late call.
  added.resize(1);
  event.Invoke();
  EXPECT_EQ(lateCalls, 1);
}

TEST(EventTest, SubscriptionOutlivingItsEventAndAnEventDestroyedByItsHandlerAreSafe) {
  Subscription survivor;
  {
    Event<> event;
    survivor = event.Subscribe([] {});
    EXPECT_TRUE(survivor.active());
  }
  EXPECT_FALSE(survivor.active());
  survivor.Reset();

  auto owner = std::make_unique<Event<>>();
  int after = 0;
  const Subscription destroyer = owner->Subscribe([&] { owner.reset(); });
  const Subscription next = owner->Subscribe([&] { ++after; });
  owner->Invoke();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(after, 1);  // the raise finishes on the handlers it started with
}

}  // namespace
}  // namespace Platform
