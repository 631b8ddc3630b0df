#pragma once

#include <memory>
#include <string>

#include "game/audio/AudioManager.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/audio/AudioSource.h"
#include "tests/game/StorageRig.h"

// A rig (StorageRig or one built on it) with the audio manager (one clip per
// sound the bag, the places and the oven play; two sources) and a tutorial
// of 29 steps whose stored step is startStep. Wire hands both to a component.
template <class Rig>
struct ServicesRig : Rig {
  explicit ServicesRig(int startStep) {
    using GAME::Audio::SoundClip;
    Platform::GameObject& audioObject = this->world.CreateGameObject("Audio");
    audioObject.SetActive(false);
    audio = &audioObject.AddComponent<GAME::Audio::AudioManager>();
    for (int i = 0; i < 2; ++i) {
      sources[i] = &this->world.CreateGameObject("Source").template AddComponent<Platform::AudioSource>();
      audio->generalSources.emplace_back(sources[i]);
    }
    for (const SoundClip clip :
         {SoundClip::AddItem, SoundClip::GiveItem, SoundClip::Garbage, SoundClip::ToOven, SoundClip::FoodDone}) {
      auto recording = std::make_shared<Platform::AudioClip>();
      recording->name = std::string(Platform::EnumName(clip));
      recording->voices.push_back({.notes = {{440.0f, 0.05f, 0.0f}}});
      audio->audioGroups.push_back(GAME::Audio::AudioGroup{clip, {recording}, 1.0f});
    }
    audioObject.SetActive(true);

    this->store->SetInt(GAME::Tutorial::TutorialManager::CURRENT_STEP_KEY, startStep);
    Platform::GameObject& tutorialObject = this->world.CreateGameObject("Tutorial");
    tutorialObject.SetActive(false);
    tutorial = &tutorialObject.AddComponent<GAME::Tutorial::TutorialManager>();
    for (int n = 0; n <= 28; ++n) {
      GAME::Tutorial::TutorialStep step;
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

  GAME::Audio::AudioManager* audio = nullptr;
  GAME::Tutorial::TutorialManager* tutorial = nullptr;
  Platform::AudioSource* sources[2] = {};
};
