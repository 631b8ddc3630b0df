/*
 * Lets the autoplay player loose in a small room and checks what it does about the tutorial's
 * line: paying for a purchase and tapping a named button. Each test sets up the labels, zones or
 * buttons first, then calls Play and lets the time run with RunFor. The zones from TestZones.h
 * change the same money label that the player reads, so their coin transfers feed back into its
 * decisions.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "tests/app/autoplay/AutoplayRoom.h"
#include "tests/app/autoplay/TestZones.h"

using Platform::Vector3;

namespace {

// The room with the tutorial's line and a money label showing 100.
class PlayRoom : public AutoplayRoom {
 public:
  // The base class is built first, so its world is ready when ScreenLabel is called here in the
  // initializer list.
  PlayRoom() : money(ScreenLabel("MoneyLabel", "100", {0.5f, 0.07f})) {
    tutorial = &ScreenLabel("TutorialText", "", {0.5f, 0.17f});
  }
  Platform::Button& Button(const std::string& name, const std::string& caption, Platform::Vector2 size) {
    Platform::GameObject& object = world.CreateGameObject(name);
    auto& button = object.AddComponent<Platform::Button>();
    button.anchor = {0.5f, 0.8f};
    button.size = size;
    object.AddComponent<Platform::TextLabel>().text = caption;
    return button;
  }

  Platform::TextLabel& money;
  Platform::TextLabel* tutorial = nullptr;
};

}  // namespace

TEST(PlayTest, APurchaseTooDearForTheMoneyIsPaidWithCoinsPickedUpFirstAndStoodInUntilItReadsZero) {
  PlayRoom room;
  room.tutorial->text = "Buy the oven";
  Platform::GameObject& zone = room.Zone("OvenZone", {5, 0, 3}, 1.0f);
  auto& payment = zone.AddComponent<TestPaymentZone>();
  payment.money = &room.money;
  payment.price = &room.WorldLabel(zone, "150");
  room.Marker(zone.transform().position());

  Platform::GameObject& pile = room.Zone("CoinPile", {-4, 0, -3}, 1.0f);
  pile.SetTag("coins");
  auto& coins = pile.AddComponent<TestCoinPile>();
  coins.money = &room.money;
  coins.coins = 100;
  room.world.GetNavigation().Build();

  room.Play();
  // Paying 150 takes 30 steps of 5 coins, at least 0.07 s apart, so the player must stand in the
  // zone for more than 2 s after fetching the coins.
  room.RunFor(30.0, [&] { return payment.price->text == "0"; });
  // The 100 in hand and the 100 from the pile make 200 before the first step; paying 150 then
  // leaves the 50 checked below.
  EXPECT_EQ(payment.moneyAtFirstStep, 200) << "went for the coins first: 100 would not pay 150";
  EXPECT_EQ(payment.price->text, "0");
  EXPECT_EQ(room.money.text, "50");
  EXPECT_EQ(payment.leftUnpaid, 0);
}

TEST(PlayTest, AButtonTheTutorialNamesIsTappedOnceWhenItCanBe) {
  struct Case {
    const char* what;
    const char* text;
    bool interactable;
    bool covered;
    int presses;
  };
  // "Interiors" contains the caption "Interior" but is another word, so it must not lead to a tap.
  const Case cases[] = {
      {"named", "Tap Interior to choose the walls", true, false, 1},
      {"greyed", "Tap Interior to choose the walls", false, false, 0},
      {"not named", "Choose the walls upstairs", true, false, 0},
      {"only part of a word", "Tap Interiors", true, false, 0},
      {"under a popup", "Tap Interior to choose the walls", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayRoom room;
    room.tutorial->text = c.text;
    room.Marker({0, 0, 0});
    Platform::Button& interior = room.Button("InteriorButton", "Interior", {200, 64});
    interior.interactable = c.interactable;
    int presses = 0;
    const Platform::Subscription pressed = interior.onClick.Subscribe([&] { ++presses; });
    // Both buttons share the anchor {0.5, 0.8}, so this one of 400 by 200 covers the whole 200 by
    // 64 button created before it.
    if (c.covered) room.Button("PopupClose", "Close", {400, 200});
    room.Play();
    room.RunFor(2.0);
    // The run goes on for 2 s, so a count of 1 also shows that the tap is not repeated.
    EXPECT_EQ(presses, c.presses);
  }
}
