/*
 * Checks a coin pile from adding money to picking it up: the grid the coins are laid out in, the
 * amount saved under a key made from the pile's id, and the timed removal of the coins. AddMoney
 * adds coins to the stack and saves the total, the first frame restores a saved total, and PickAll
 * empties amount, store and stack at once while the coin objects disappear over the following
 * frames. PileRig supplies the trigger, label, effect and store that the pile works with. Saved
 * values have to be written before the first step to be restored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/reward/CoinReward.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Template.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TempFolder.h"

using GAME::Reward::CoinReward;
using Platform::Vector3;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Counts the trigger entries its object receives.
class EntryCounter : public Platform::Component {
 public:
  int entries = 0;
  void OnTriggerEnter(Platform::Collider&) override { ++entries; }
};

// A pile with its trigger, amount label and coin effect in a world with a
// persistent store in a fresh folder.
struct PileRig {
  // The defaults give the store key MoneyPlaceValue4 and a grid of 3 x 2 = 6 coins per layer,
  // small enough for a few coins to reach the second layer.
  explicit PileRig(std::int32_t id = 4, std::int32_t width = 3, std::int32_t length = 2)
      : store(Platform::PreferenceStore::Open(folder / "prefs.sqlite3")), world({.prefs = store.get()}) {
    Platform::GameObject& object = world.CreateGameObject("CoinPile");
    object.SetTag("coins");
    auto& trigger = object.AddComponent<Platform::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 1.0f;
    pile = &object.AddComponent<CoinReward>();
    pile->id = id;
    pile->maxWidth = width;
    pile->maxLength = length;
    pile->coinPrefab = Platform::Template::Load(std::string(LOAFLINE_SOURCE_DIR) + "/assets/templates/coin.json");
    Platform::GameObject& labelRoot = world.CreateGameObject("AmountLabel", &object.transform());
    labelAnimator = &labelRoot.AddComponent<Platform::Animator>();
    label = &world.CreateGameObject("Text", &labelRoot.transform()).AddComponent<Platform::TextLabel>();
    pile->moneyTextAnimator = *labelAnimator;
    particle = &world.CreateGameObject("Sparkle", &object.transform()).AddComponent<Platform::ParticleEffect>();
    pile->setCoinParticle = *particle;
  }

  void Run(double seconds) {
    // Rounding keeps the frame count right when the division is not exact: 0.1 s gives 6 frames,
    // and a quotient just below 6 would otherwise lose one.
    for (long i = 0, frames = std::lround(seconds / FRAME); i < frames; ++i) world.Step(FRAME);
  }
  // Uses the local position, so the cells are measured from the pile. A missing index throws
  // instead of reading past the end.
  Vector3 CoinPosition(std::size_t index) const { return pile->CoinsInStack().at(index)->transform().localPosition(); }

  // The order of these members matters. The store opens a file in the folder and the world holds a
  // pointer to the store, so they are built in this order and destroyed in reverse, the world
  // first.
  TempFolder folder;
  std::unique_ptr<Platform::PreferenceStore> store;
  Platform::World world;
  CoinReward* pile = nullptr;
  Platform::Animator* labelAnimator = nullptr;
  Platform::TextLabel* label = nullptr;
  Platform::ParticleEffect* particle = nullptr;
};

}  // namespace

TEST(CoinRewardTest, OneCoinPerCoinFillsRowsThenRowsThenLayers) {
  PileRig rig;
  rig.Run(FRAME);
  rig.pile->AddMoney(7);
  ASSERT_EQ(rig.pile->CoinsInStack().size(), 7u);
  EXPECT_EQ(rig.pile->RewardValue(), 7);
  EXPECT_EQ(rig.store->GetInt("MoneyPlaceValue4"), 7);
  EXPECT_EQ(rig.particle->playCount(), 1);
  // Coin i sits in column i % 3, row (i / 3) % 2 and layer i / 6, with steps of -0.28 in x, 0.47
  // in z and 0.3 in y. Coin 5 is column 2, row 1; coin 6 starts layer 1 above the origin.
  const Vector3 cells[] = {{0, 0, 0},     {-0.28f, 0, 0},     {-0.56f, 0, 0}, {0, 0, 0.47f},
                           {-0.28f, 0, 0.47f}, {-0.56f, 0, 0.47f}, {0, 0.3f, 0}};
  for (std::size_t i = 0; i < 7; ++i) {
    ExpectNear(rig.CoinPosition(i), cells[i], "coin " + std::to_string(i), 1e-5f);
    EXPECT_EQ(rig.pile->CoinsInStack()[i]->transform().parent(), &rig.pile->transform());
  }
}

TEST(CoinRewardTest, AddingNothingAddsNoCoinButSavesAndLetsAStandingCharacterEnterAgain) {
  PileRig rig;
  Platform::GameObject& character = rig.world.CreateGameObject("Character");
  // Character and pile both stay at the origin, so no movement can cause a second entry. Only the
  // pile's trigger going off and on again can.
  character.AddComponent<Platform::CharacterController>();
  auto& counter = character.AddComponent<EntryCounter>();
  rig.Run(0.1);
  ASSERT_EQ(counter.entries, 1) << "the character stands in the pile from the start";
  rig.store->SetInt("MoneyPlaceValue4", 3);  // changed behind the pile's back: AddMoney saves its own amount

  rig.pile->AddMoney(0);
  rig.Run(0.1);
  EXPECT_TRUE(rig.pile->CoinsInStack().empty());
  EXPECT_EQ(rig.particle->playCount(), 0);
  EXPECT_EQ(rig.store->GetInt("MoneyPlaceValue4"), 0);
  EXPECT_EQ(counter.entries, 2) << "the volume was switched off and on";
}

TEST(CoinRewardTest, RestoresItsSavedAmountAsCoinsInTheFirstFrameAndGoesOnInTheGrid) {
  PileRig rig(5, 3, 2);
  // Written after the pile was created but before the first step, which is when the pile reads it.
  rig.store->SetInt("MoneyPlaceValue5", 12);
  rig.world.Step(FRAME);
  EXPECT_EQ(rig.pile->RewardValue(), 12);
  EXPECT_EQ(rig.pile->CoinsInStack().size(), 12u);
  rig.pile->AddMoney(1);
  // Index 12 with 6 coins per layer is layer 2, at height 2 x 0.3 = 0.6.
  ExpectNear(rig.CoinPosition(12), {0.0f, 0.6f, 0.0f}, "the 13th coin starts the third layer", 1e-5f);
  EXPECT_EQ(rig.store->GetInt("MoneyPlaceValue5"), 13);
}

TEST(CoinRewardTest, PickingShowsTheAmountAndClearsTheCoinsOneAfterAnother) {
  PileRig rig;
  rig.Run(FRAME);
  rig.pile->AddMoney(7);
  // A copy of the handles, since PickAll empties the pile's own list while the objects live on for
  // a moment. A handle turns false once its coin is gone.
  std::vector<Platform::Ref<Platform::GameObject>> coins = rig.pile->CoinsInStack();
  // Starts at a value that cannot be mistaken for the result, so the check proves that PickAll
  // writes to it.
  std::int32_t picked = 99;
  const double start = rig.world.GetTime().time();
  rig.pile->PickAll(picked);

  EXPECT_EQ(picked, 0);
  EXPECT_EQ(rig.label->text, "+7$");
  EXPECT_EQ(rig.labelAnimator->TriggerCount("show"), 1);
  EXPECT_EQ(rig.pile->RewardValue(), 0);
  EXPECT_EQ(rig.store->GetInt("MoneyPlaceValue4"), 0);
  EXPECT_TRUE(rig.pile->CoinsInStack().empty());

  // Coin i plays "in" at 0.07 (i + 1) s and is gone 0.1 s later.
  std::vector<double> played(coins.size(), -1.0);
  std::vector<double> gone(coins.size(), -1.0);
  // One second leaves room for the last of the 7 coins, which plays at 0.49 s and is gone at about
  // 0.59 s.
  while (rig.world.GetTime().time() - start < 1.0) {
    rig.world.Step(FRAME);
    const double now = rig.world.GetTime().time() - start;
    for (std::size_t i = 0; i < coins.size(); ++i) {
      // Tested first, because a removed coin has no Animator left to ask.
      if (!coins[i]) {
        if (gone[i] < 0.0) gone[i] = now;
        continue;
      }
      if (played[i] < 0.0 && coins[i]->GetComponent<Platform::Animator>()->TriggerCount("in") > 0) played[i] = now;
    }
  }
  for (std::size_t i = 0; i < coins.size(); ++i) {
    // Coins are looked at once per frame, so an event may be seen up to one frame after it was due
    // but never before. The 1e-6 absorbs rounding in the summed frame times.
    const double due = 0.07 * static_cast<double>(i + 1);
    EXPECT_GE(played[i], due - 1e-6) << "coin " << i;
    EXPECT_LE(played[i], due + FRAME + 1e-6) << "coin " << i;
    EXPECT_GE(gone[i], due + 0.1 - 1e-6) << "coin " << i;
    EXPECT_LE(gone[i], due + 0.1 + FRAME + 1e-6) << "coin " << i;
  }

  rig.pile->AddMoney(1);
  ExpectNear(rig.CoinPosition(0), {0.0f, 0.0f, 0.0f}, "the grid starts again at the origin", 1e-5f);
}

TEST(CoinRewardTest, PickupLabelUsesTheShortMoneyFormat) {
  PileRig rig(4, 10, 10);
  rig.Run(FRAME);
  rig.pile->AddMoney(1500);
  std::int32_t picked = 0;
  rig.pile->PickAll(picked);
  EXPECT_EQ(rig.label->text, "+1.5K$");
}
