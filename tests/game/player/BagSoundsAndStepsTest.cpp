#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/StorageRig.h"

using GAME::Audio::AudioGroup;
using GAME::Audio::AudioManager;
using GAME::Audio::SoundClip;
using GAME::Basic::ResourceList;
using GAME::Tutorial::TutorialManager;
using GAME::Tutorial::TutorialStep;

namespace {

// A storage rig with the audio manager (one clip per sound, two sources)
// and a tutorial of 29 steps whose stored step is startStep, both handed
// to every bag and place the test adds.
struct ServicesRig : StorageRig {
  explicit ServicesRig(int startStep) {
    Platform::GameObject& audioObject = world.CreateGameObject("Audio");
    audioObject.SetActive(false);
    audio = &audioObject.AddComponent<AudioManager>();
    for (int i = 0; i < 2; ++i) {
      sources[i] = &world.CreateGameObject("Source").AddComponent<Platform::AudioSource>();
      audio->generalSources.emplace_back(sources[i]);
    }
    for (const SoundClip clip : {SoundClip::AddItem, SoundClip::GiveItem, SoundClip::Garbage}) {
      auto recording = std::make_shared<Platform::AudioClip>();
      recording->name = std::string(Platform::EnumName(clip));
      recording->voices.push_back({.notes = {{440.0f, 0.05f, 0.0f}}});
      audio->audioGroups.push_back(AudioGroup{clip, {recording}, 1.0f});
    }
    audioObject.SetActive(true);

    store->SetInt(TutorialManager::CURRENT_STEP_KEY, startStep);
    Platform::GameObject& tutorialObject = world.CreateGameObject("Tutorial");
    tutorialObject.SetActive(false);
    tutorial = &tutorialObject.AddComponent<TutorialManager>();
    for (int n = 0; n <= 28; ++n) {
      TutorialStep step;
      step.stepID = static_cast<GAME::Tutorial::TutorialStepName>(n);
      step.dontMoveCamera = true;
      tutorial->tutorialSteps.push_back(step);
    }
    tutorialObject.SetActive(true);
  }
  template <class T>
  void Wire(T& component) {
    InjectField(component, "_audioManager", *audio);
    InjectField(component, "_tutorialManager", *tutorial);
  }
  // The clip sources[i] last played, while it plays.
  std::string Sounding(int i) const { return sources[i]->isPlaying() ? sources[i]->clip->name : ""; }

  AudioManager* audio = nullptr;
  TutorialManager* tutorial = nullptr;
  Platform::AudioSource* sources[2] = {};
};

}  // namespace

TEST(BagSoundsAndStepsTest, APickUpSoundsAndProposesEveryCarryingStep) {
  // BackToMixer, GoToOven, GoToStand and BackToCoffeeMachine follow a pick-up.
  for (const int start : {3, 6, 8, 12}) {
    ServicesRig rig(start);
    rig.store->SetInt("WarehousePlaceValue_Dough_2", 1);
    rig.Wire(rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f}));
    rig.Run(0.3);  // past the start-up guard
    auto& bag = rig.AddCharacter("Player", {5.0f, 0.0f, 0.0f});
    rig.Wire(bag);
    bag.transform().SetPosition({0.0f, 0.0f, 0.0f});
    rig.RunUntil([&] { return bag.ItemCounter() == 1; }, 1.0);
    EXPECT_EQ(rig.Sounding(0), "AddItem") << "a quick sound, on source 0";
    EXPECT_EQ(rig.tutorial->GetStep(), start + 1) << "from step " << start;
  }
}

TEST(BagSoundsAndStepsTest, GivingToAPlaceSoundsAndProposesToCash) {
  ServicesRig rig(9);
  auto& stand = rig.AddPlace("Stand", ResourceList::Baguette, {6.0f, 0.0f, 0.0f},
                             [](GAME::Warehouse::WarehousePlace& p) { p.onlyReceive = true; });
  rig.Wire(stand);
  auto& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Wire(bag);
  rig.Run(0.3);
  bag.AddResourceItem(*rig.world.Instantiate(*ItemTemplate("baguette.json"), {0.0f, 0.0f, 0.0f},
                                             Platform::Math::Identity)
                           .GetComponent<GAME::Resources::ResourceItem>());
  rig.Run(0.3);  // the pick-up proposes carrying steps; none of them follows step 9
  ASSERT_EQ(rig.tutorial->GetStep(), 9);
  bag.transform().SetPosition({6.0f, 0.0f, 0.0f});
  rig.RunUntil([&] { return stand.ItemInWarehouse() == 1; }, 1.0);
  EXPECT_EQ(rig.Sounding(0), "GiveItem");
  EXPECT_EQ(rig.tutorial->GetStep(), 10);
}

TEST(BagSoundsAndStepsTest, TheTrashBinSoundsLongAndProposesBuyTable1) {
  ServicesRig rig(16);
  rig.AddTrashBin({6.0f, 0.0f, 0.0f});
  auto& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Wire(bag);
  rig.Run(0.3);
  bag.AddResourceItem(*rig.world.Instantiate(*ItemTemplate("trash.json"), {0.0f, 0.0f, 0.0f},
                                             Platform::Math::Identity)
                           .GetComponent<GAME::Resources::ResourceItem>());
  rig.Run(0.1);
  bag.transform().SetPosition({6.0f, 0.0f, 0.0f});
  rig.RunUntil([&] { return bag.ItemCounter() == 0; }, 1.0);
  EXPECT_EQ(rig.Sounding(1), "Garbage") << "a long sound, on the first idle source from 1";
  EXPECT_EQ(rig.tutorial->GetStep(), 17);
}

TEST(BagSoundsAndStepsTest, ANewTrayInAPlaceProposesTakeTray) {
  ServicesRig rig(5);
  auto& trays = rig.AddPlace("Trays", ResourceList::TrayBaguette, {0.0f, 0.0f, 0.0f});
  rig.Wire(trays);
  rig.Run(0.3);
  trays.AddItem({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(rig.tutorial->GetStep(), 6);
}
