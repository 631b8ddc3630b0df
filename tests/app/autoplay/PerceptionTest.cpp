/*
 * Checks that a Perception turns a world of labels, zones and meshes into the expected Sight, and
 * that ReadMoney takes only text in the game's short form for amounts. Both scene tests build an
 * AutoplayRoom, call Look once, change the world and call Look again on the same Perception. That
 * order matters: parts present at the first look become the baseline, so sacks and buns meant to
 * be reported have to be created after it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/autoplay/MoneyText.h"
#include "app/autoplay/Perception.h"
#include "platform/ui/Button.h"
#include "tests/app/autoplay/AutoplayRoom.h"
#include "tests/support/ExpectNear.h"

using App::Autoplay::Perception;
using App::Autoplay::ReadMoney;
using App::Autoplay::Sight;
using Platform::Vector3;

TEST(PerceptionTest, MoneyReadsAsTheGameWritesIt) {
  // Spaces around a number are allowed, and K and B scale it by a thousand and a thousand million,
  // so "12.3K" gives 12300. Nullopt stands for text that is no amount: a fraction without a
  // suffix, an unknown suffix, words after the number, a count such as "0/1", or nothing.
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"0", 0},      {"35", 35},          {" 999 ", 999},         {"1.5K", 1500}, {"1.0K", 1000},
      {"2.1B", 2100000000}, {"12.3K", 12300}, {"Mixer", std::nullopt}, {"0/1", std::nullopt},
      {"", std::nullopt}, {"1.5", std::nullopt}, {"3 coins", std::nullopt}, {"1.5X", std::nullopt},
  };
  for (const auto& [text, amount] : cases) EXPECT_EQ(ReadMoney(text), amount) << '"' << text << '"';
}

TEST(PerceptionTest, SeesWhatIsDrawnAndWhatTheCharacterCarries) {
  AutoplayRoom room;
  auto& world = room.world;
  room.ScreenLabel("MoneyLabel", "1.5K", {0.5f, 0.07f});
  // The colour tags must be gone from the tutorialText checked below, while the words between them
  // stay.
  room.ScreenLabel("TutorialText", "Take <color=#ffd23f>flour</color> from the pallet", {0.5f, 0.17f});
  room.Marker({-5, 0, -5});

  Platform::GameObject& oven = room.Zone("OvenZone", {5, 0, 3}, 1.0f);
  room.WorldLabel(oven, "150");
  // Two labels on one zone are read separately: "0/4" becomes a count with have 0 and room 4, and
  // "Mixer" becomes a place.
  Platform::GameObject& hub = room.Zone("MixerHub", {-3, 0, 2}, 1.0f);
  room.WorldLabel(hub, "0/4");
  room.WorldLabel(hub, "Mixer");
  Platform::GameObject& sign = world.CreateGameObject("Sign");  // a label on no zone: its own spot
  sign.transform().SetPosition({2, 2.9f, 2});
  room.WorldLabel(sign, "Cash desk");

  Platform::GameObject& fullPile = room.Zone("CoinPile", {1, 0, -4}, 1.0f);
  fullPile.SetTag("coins");
  room.WorldLabel(fullPile, "40");  // a pile's amount is no price
  // Tagged like the full pile, but its only mesh is switched off, so the tag alone must not add a
  // second entry to sight.coins.
  Platform::GameObject& emptyPile = world.CreateGameObject("CoinPile");
  emptyPile.SetTag("coins");
  world.CreateGameObject("Coins", &emptyPile.transform())
      .AddComponent<Platform::MeshRenderer>()
      .SetEnabled(false);  // nothing drawn: no coins to see

  // The compass at the player's feet, pointing along +x.
  Platform::GameObject& compass = world.CreateGameObject("CompassPointer", &room.player->transform());
  // A yaw of 90 degrees turns the forward axis from +z to +x, hence the {1, 0, 0} expected below,
  // with a small tolerance for rounding in the rotation.
  compass.transform().SetLocalEulerAngles({0, 90, 0});
  world.CreateGameObject("Arrow", &compass.transform()).AddComponent<Platform::MeshRenderer>();

  Platform::GameObject& settings = world.CreateGameObject("SettingsButton");
  settings.AddComponent<Platform::Button>().anchor = {0.92f, 0.07f};
  settings.AddComponent<Platform::TextLabel>().text = "Settings";

  Platform::GameObject& back = world.CreateGameObject("BagPoint", &room.player->transform());

  Perception perception(AutoplayRoom::kViewYaw);
  // This look sets the baseline of the player's own parts, among them the arrow under the compass,
  // which has a mesh and would otherwise pass for something carried.
  const Sight before = perception.Look(world);
  EXPECT_TRUE(before.carried.empty()) << "the character's own parts are not carried: " << before.carried.size();

  // Two sacks put on the back after the first look.
  for (int i = 0; i < 2; ++i) {
    // The mesh sits on the child "visual", yet carried must give the name of the object directly
    // under the bag point, once for each sack.
    Platform::GameObject& sack = world.CreateGameObject("FlourSack", &back.transform());
    world.CreateGameObject("visual", &sack.transform()).AddComponent<Platform::MeshRenderer>();
  }
  const Sight sight = perception.Look(world);

  ASSERT_TRUE(sight.hasPlayer);
  EXPECT_EQ(sight.carried, (std::vector<std::string>{"FlourSack", "FlourSack"}));
  EXPECT_EQ(sight.money, 1500);
  EXPECT_EQ(sight.tutorialText, "Take flour from the pallet");
  ASSERT_TRUE(sight.marker);
  ExpectNear(*sight.marker, {-5, 0, -5});
  ASSERT_TRUE(sight.compass);
  ExpectNear(*sight.compass, {1, 0, 0}, "compass", 1e-4f);

  // Only the oven's bare number counts as a price; the money label's 1.5K and the pile's 40 must
  // stay out.
  ASSERT_EQ(sight.prices.size(), 1u);
  EXPECT_EQ(sight.prices[0].price, 150);
  ExpectNear(sight.prices[0].where, {5, 0, 3}, "the zone, not the label above it");
  ASSERT_EQ(sight.counts.size(), 1u);
  EXPECT_EQ(sight.counts[0].have, 0);
  EXPECT_EQ(sight.counts[0].room, 4);
  // The order is checked too: the mixer's label comes before the sign's, and onZone tells a label
  // on a zone from one standing alone.
  ASSERT_EQ(sight.places.size(), 2u);
  EXPECT_EQ(sight.places[0].text, "Mixer");
  EXPECT_TRUE(sight.places[0].onZone);
  EXPECT_EQ(sight.places[1].text, "Cash desk");
  EXPECT_FALSE(sight.places[1].onZone);
  ASSERT_EQ(sight.coins.size(), 1u);
  ExpectNear(sight.coins[0], {1, 0, -4});

  ASSERT_EQ(sight.buttons.size(), 1u);
  EXPECT_EQ(sight.buttons[0].object, "SettingsButton");
  EXPECT_EQ(sight.buttons[0].caption, "Settings");
  EXPECT_TRUE(sight.buttons[0].interactable);
  EXPECT_TRUE(sight.buttons[0].tappable);
}

// What was there at the first look is furniture only while it lives: goods put
// down later count as things even where they take a destroyed piece's memory.
TEST(PerceptionTest, GoodsTakingTheMemoryOfDestroyedFurnitureStillCount) {
  AutoplayRoom room;
  auto& world = room.world;
  Platform::GameObject& shelf = room.Zone("Shelf", {3, 0, 3}, 1.0f);
  // Items get no offset of their own, so they all lie at the shelf's position and are expected to
  // be seen as one group there.
  const auto put = [&](const std::string& name) -> Platform::GameObject& {
    Platform::GameObject& item = world.CreateGameObject(name, &shelf.transform());
    item.AddComponent<Platform::MeshRenderer>();
    return item;
  };
  // Whether a new object lands at a freed address is up to the allocator; eight of each make that
  // likelier than a single pair would.
  constexpr int kCount = 8;
  std::vector<Platform::GameObject*> leaflets;
  for (int i = 0; i < kCount; ++i) leaflets.push_back(&put("Leaflet"));

  Perception perception(AutoplayRoom::kViewYaw);
  EXPECT_TRUE(perception.Look(world).goods.empty()) << "the leaflets are furniture";
  for (Platform::GameObject* leaflet : leaflets) world.Destroy(*leaflet);
  // Destroyed objects go at the end of a frame, so without this step the leaflets would still hold
  // their memory while the buns are created.
  world.Step(AutoplayRoom::kFrame);

  for (int i = 0; i < kCount; ++i) put("Bun");
  const Sight sight = perception.Look(world);
  // Eight buns at one spot make one entry with things at 8, not eight entries; a bun mistaken for
  // an old leaflet would lower that number.
  ASSERT_EQ(sight.goods.size(), 1u);
  EXPECT_EQ(sight.goods[0].things, kCount);
  ExpectNear(sight.goods[0].where, {3, 0, 3});
}
