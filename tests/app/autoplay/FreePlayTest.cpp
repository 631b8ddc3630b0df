#include <gtest/gtest.h>

#include <string>

#include "tests/app/autoplay/AutoplayRoom.h"
#include "tests/app/autoplay/TestZones.h"

using Platform::Vector3;

TEST(FreePlayTest, WithoutATutorialItFindsOutWhatThePlacesDoAndKeepsTheLineStocked) {
  AutoplayRoom room;
  Platform::Transform& back = room.world.CreateGameObject("BagPoint", &room.player->transform()).transform();
  const auto place = [&](const std::string& name, Vector3 at, bool gives) -> TestStackZone& {
    Platform::GameObject& zone = room.Zone(name, at, 1.0f);
    room.WorldLabel(zone, name);
    auto& stack = zone.AddComponent<TestStackZone>();
    stack.back = &back;
    stack.gives = gives;
    return stack;
  };
  // From the flour the bench is about 12.8 units away and the mixer 8, so distance decides between
  // two takers.
  place("Bench", {6, 0, 6}, false);  // takes flour too, but is far away
  TestStackZone& mixer = place("Mixer", {4, 0, -2}, false);
  TestStackZone& flour = place("Flour", {-4, 0, -2}, true);
  room.world.GetNavigation().Build();

  room.Play();
  room.RunFor(90.0);
  EXPECT_GE(flour.moved, 20) << "fetched again and again";
  // Lower than the flour's count, which leaves room for goods still being carried or taken to the
  // bench.
  EXPECT_GE(mixer.moved, 16) << "brought to the nearest place that takes flour";
}

// 100 covers either price but not both. The oven is about 2.8 units from the start and the table
// 7.8, so going by distance would pick the wrong one.
TEST(FreePlayTest, BuysTheCheapestPurchaseItCanPayFirst) {
  AutoplayRoom room;
  Platform::TextLabel& money = room.ScreenLabel("MoneyLabel", "100", {0.5f, 0.07f});
  const auto zone = [&](const std::string& name, Vector3 at, const std::string& price) -> TestPaymentZone& {
    Platform::GameObject& object = room.Zone(name, at, 1.0f);
    auto& payment = object.AddComponent<TestPaymentZone>();
    payment.money = &money;
    payment.price = &room.WorldLabel(object, price);
    return payment;
  };
  TestPaymentZone& dear = zone("Oven", {2, 0, 2}, "80");
  TestPaymentZone& cheap = zone("Table", {-6, 0, -5}, "30");
  room.world.GetNavigation().Build();

  room.Play();
  // Stops once the table is paid off, when 100 - 30 leaves the 70 expected below.
  room.RunFor(20.0, [&] { return cheap.price->text == "0"; });
  EXPECT_EQ(cheap.price->text, "0");
  EXPECT_EQ(dear.price->text, "80") << "the nearer, dearer one waits";
  EXPECT_EQ(money.text, "70");
}

// The game's purchase zone stops paying when the coins run out in it and
// pays again only when entered anew: coins that come in while the player
// stands there are paid once it steps out and back in.
TEST(FreePlayTest, AZoneThatStoppedPayingIsEnteredAgainOnceTheCoinsWouldDo) {
  AutoplayRoom room;
  Platform::TextLabel& money = room.ScreenLabel("MoneyLabel", "10", {0.5f, 0.07f});
  Platform::GameObject& object = room.Zone("Stairs", {4, 0, 4}, 1.0f);
  auto& zone = object.AddComponent<TestPaymentZone>();
  zone.money = &money;
  zone.price = &room.WorldLabel(object, "30");
  zone.stopsWhenBroke = true;
  room.world.GetNavigation().Build();

  room.Play();
  room.RunFor(15.0, [&] { return zone.price->text == "20"; });
  ASSERT_EQ(zone.price->text, "20") << "paid what it had";
  room.RunFor(1.0);
  money.text = "25";  // coins earned elsewhere, the player still standing in the zone
  room.RunFor(20.0, [&] { return zone.price->text == "0"; });
  EXPECT_EQ(zone.price->text, "0");
  EXPECT_EQ(money.text, "5");
}
