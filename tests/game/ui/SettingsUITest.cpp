/*
 * Checks the settings panel against a real preference store: what it shows at start-up, what a
 * press changes in the mixer, music, haptics and anti-aliasing, and what it stores. Load stands
 * for a start of the game, building a new world on the same store, so choices saved earlier are
 * there to be restored. Toggles reach the panel through the method names bound in the scene, and
 * take a press only while the panel is open, hence Open before Press. The popup manager is tested
 * on the same scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/ui/PopupManager.h"
#include "game/ui/SettingsUI.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Toggle.h"
#include "tests/support/TempFolder.h"

using GAME::UI::SettingsUI;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// The settings panel as a scene: the mixer, a music source that plays and a
// sound source, the panel (hidden content with four toggles bound to the
// settings) and a second panel for the popup manager. allSoundOn is the
// all-sound toggle's state in the scene.
std::string Scene(bool allSoundOn) {
  // The JSON is cut in two so that the all-sound toggle's isOn can be put between the halves as a
  // bare true or false. Both audio sources loop, so a source found silent was stopped and did not
  // simply reach its end.
  return std::string(R"({ "objects": [
    { "id": "mixer", "name": "Mixer", "components": [ { "type": "AudioMixer", "exposedMasterVolume": "MasterVolume" } ] },
    { "id": "music", "name": "Music", "components": [ { "type": "AudioSource", "playOnAwake": true, "loop": true,
        "clip": { "name": "theme", "voices": [ { "notes": [ [220, 4] ] } ] } } ] },
    { "id": "sound", "name": "Sound", "components": [ { "type": "AudioSource", "playOnAwake": true, "loop": true,
        "clip": { "name": "pop", "voices": [ { "notes": [ [880, 0.2] ] } ] } } ] },
    { "id": "panel", "name": "SettingsPanel", "components": [ { "type": "Animator" },
        { "type": "ShowHideAnimation", "content": "content" },
        { "type": "SettingsUI", "audioMixer": "mixer", "musicSource": "music", "animator": "panel",
          "toggles": [ "vibration", "musicToggle", "allSound", "smoothEdges" ] } ] },
    { "id": "content", "name": "Content", "parent": "panel" },
    { "id": "vibration", "name": "VibrationToggle", "parent": "content", "components": [ { "type": "Toggle",
        "onValueChanged": [ { "target": "panel", "method": "ToggleVibrations" } ] } ] },
    { "id": "musicToggle", "name": "MusicToggle", "parent": "content", "components": [ { "type": "Toggle",
        "onValueChanged": [ { "target": "panel", "method": "ToggleMusic" } ] } ] },
    { "id": "allSound", "name": "AllSoundToggle", "parent": "content", "components": [ { "type": "Toggle", "isOn": )") +
         (allSoundOn ? "true" : "false") + R"(,
        "onValueChanged": [ { "target": "panel", "method": "ToggleAllAudio" } ] } ] },
    { "id": "smoothEdges", "name": "SmoothEdgesToggle", "parent": "content", "components": [ { "type": "Toggle",
        "onValueChanged": [ { "target": "panel", "method": "ToggleSmoothEdges" } ] } ] },
    { "id": "shop", "name": "ShopPanel", "components": [ { "type": "Animator" } ] },
    { "id": "popups", "name": "Popups", "components": [ { "type": "PopupManager", "popupsAnimator": [ "panel", "shop" ] } ] }
  ] })";
}

class SettingsUITest : public ::testing::Test {
 protected:
  // The store's file lies in the folder, so folder has to be declared before store: members are
  // initialized in the order of their declaration.
  SettingsUITest() : store(Platform::PreferenceStore::Open(folder / "prefs.sqlite3")) {}

  // antiAliasing: what the front end chose before the first frame.
  void Load(bool allSoundOn = true, int antiAliasing = 4) {
    // The old world goes first; otherwise it would still be alive, on the same store, while the
    // new one is being built.
    world.reset();
    world = std::make_unique<Platform::World>(Platform::WorldOptions{.prefs = store.get()});
    // Set before the first step, because the panel reads it at Start to decide how the
    // smooth-edges toggle looks.
    world->antiAliasing = antiAliasing;
    world->LoadScene(folder.Write("scene.json", Scene(allSoundOn)));
    world->Step(FRAME);  // Start restores the choices
  }
  template <class T>
  T& Get(const std::string& name) const {
    // Looks objects up by their "name", not their "id": "Mixer", not "mixer". The object and its
    // component must exist, as the result is dereferenced directly.
    return *world->FindObject(name)->GetComponent<T>();
  }
  Platform::Toggle& Toggle(const std::string& name) const { return Get<Platform::Toggle>(name); }
  float MasterVolume() const { return Get<Platform::AudioMixer>("Mixer").masterVolume; }
  // An empty result means the key was never written, which keeps "no choice made" apart from a
  // stored 0.
  std::optional<int> Stored(const std::string& key) const {
    return store->HasKey(key) ? std::optional<int>(store->GetInt(key)) : std::nullopt;
  }
  void Open() {
    Get<SettingsUI>("SettingsPanel").ShowPopup();
    // The step lets the animator show the content; until then the toggles in it are inactive and
    // refuse a press.
    world->Step(FRAME);
  }

  TempFolder folder;
  std::unique_ptr<Platform::PreferenceStore> store;
  // Declared last and so destroyed first, since the world holds a plain pointer to the store.
  std::unique_ptr<Platform::World> world;
};

}  // namespace

TEST_F(SettingsUITest, AFirstStartStoresNothingAndShowsTheSceneStates) {
  Load();
  // These test for a missing key, not for the value: a stored 0 would fail here too.
  EXPECT_FALSE(Stored(SettingsUI::VIBRATION_KEY));
  EXPECT_FALSE(Stored(SettingsUI::MUSIC_KEY));
  EXPECT_FALSE(Stored(SettingsUI::ALL_AUDIO_KEY));
  EXPECT_TRUE(Toggle("AllSoundToggle").isOn);
  EXPECT_EQ(MasterVolume(), 0.0f);
  EXPECT_TRUE(Get<Platform::AudioSource>("Music").isPlaying());
}

// The front end chose the anti-aliasing (a stored choice, a flag or the
// renderer's default): the switch shows it, and only a press is stored.
TEST_F(SettingsUITest, SmoothEdgesShowsTheAntiAliasingDrawnAndStoresOnlyPresses) {
  Load(true, 0);
  EXPECT_FALSE(Toggle("SmoothEdgesToggle").isOn);
  EXPECT_FALSE(Stored(SettingsUI::ANTI_ALIASING_KEY)) << "a default is no choice of the player's";
  Open();
  ASSERT_TRUE(Toggle("SmoothEdgesToggle").Press());
  EXPECT_EQ(world->antiAliasing, SettingsUI::SMOOTH_EDGES_SAMPLES);
  EXPECT_EQ(Stored(SettingsUI::ANTI_ALIASING_KEY), SettingsUI::SMOOTH_EDGES_SAMPLES);
  // Switching off writes 0 and does not remove the key, so a player's "off" stays distinct from no
  // choice.
  ASSERT_TRUE(Toggle("SmoothEdgesToggle").Press());
  EXPECT_EQ(world->antiAliasing, 0);
  EXPECT_EQ(Stored(SettingsUI::ANTI_ALIASING_KEY), 0);

  // The store still holds 0 from the last press, yet the toggle shows on: it follows the world's
  // value of 2, not the stored one.
  Load(true, 2);
  EXPECT_TRUE(Toggle("SmoothEdgesToggle").isOn) << "any samples show as on";
  EXPECT_EQ(world->antiAliasing, 2);
}

TEST_F(SettingsUITest, EachSwitchActsAndIsStored) {
  Load();
  Open();
  // The switches start on, so this first round of presses turns each off and stores 0.
  ASSERT_TRUE(Toggle("AllSoundToggle").Press());
  EXPECT_EQ(MasterVolume(), -80.0f);
  EXPECT_EQ(Stored(SettingsUI::ALL_AUDIO_KEY), 0);

  ASSERT_TRUE(Toggle("MusicToggle").Press());
  EXPECT_FALSE(Get<Platform::AudioSource>("Music").enabled());
  EXPECT_FALSE(Get<Platform::AudioSource>("Music").isPlaying());
  EXPECT_TRUE(Get<Platform::AudioSource>("Sound").isPlaying()) << "sounds keep playing without the music";
  EXPECT_EQ(Stored(SettingsUI::MUSIC_KEY), 0);

  ASSERT_TRUE(Toggle("VibrationToggle").Press());
  EXPECT_EQ(Stored(SettingsUI::VIBRATION_KEY), 0);
  Platform::Haptics& haptics = world->GetHaptics();
  haptics.LightImpact();
  haptics.MediumImpact();
  EXPECT_EQ(haptics.lightPulses() + haptics.mediumPulses(), 0) << "no pulses with vibration off";

  // The second round undoes the first, showing that each switch works both ways within one run.
  ASSERT_TRUE(Toggle("AllSoundToggle").Press());
  ASSERT_TRUE(Toggle("MusicToggle").Press());
  ASSERT_TRUE(Toggle("VibrationToggle").Press());
  EXPECT_EQ(MasterVolume(), 0.0f);
  EXPECT_TRUE(Get<Platform::AudioSource>("Music").isPlaying());
  haptics.LightImpact();
  // Exactly 1: the two impacts asked for while vibration was off were dropped, not saved up for
  // later.
  EXPECT_EQ(haptics.lightPulses(), 1);
  EXPECT_EQ(Stored(SettingsUI::ALL_AUDIO_KEY), 1);
}

TEST_F(SettingsUITest, StoredChoicesComeBackAtStartUpWhateverTheScenesToggleShows) {
  struct Case {
    // Affects the all-sound toggle alone; the scene gives the other toggles no state of their own.
    bool sceneToggleOn;
    int stored;
    bool shownOn;
    float masterVolume;
  };
  // The second row is a player who muted everything: the scene's toggle is
  // already off, so it reports no change, and the game must still start muted.
  const Case cases[] = {{true, 0, false, -80.0f}, {false, 0, false, -80.0f}, {false, 1, true, 0.0f},
                        {true, 1, true, 0.0f}};
  for (const Case& c : cases) {
    // Written before Load, since the choices are restored in its first step. All three keys are
    // set anew for each row, so nothing carries over from the row before.
    store->SetInt(SettingsUI::ALL_AUDIO_KEY, c.stored);
    store->SetInt(SettingsUI::MUSIC_KEY, c.stored);
    store->SetInt(SettingsUI::VIBRATION_KEY, c.stored);
    Load(c.sceneToggleOn);
    // Names the row in a failure message, as the same checks run for all four.
    const std::string what = std::string("scene toggle ") + (c.sceneToggleOn ? "on" : "off") + ", stored " +
                             std::to_string(c.stored);
    EXPECT_EQ(Toggle("AllSoundToggle").isOn, c.shownOn) << what;
    EXPECT_EQ(MasterVolume(), c.masterVolume) << what;
    EXPECT_EQ(Toggle("MusicToggle").isOn, c.shownOn) << what;
    EXPECT_EQ(Get<Platform::AudioSource>("Music").enabled(), c.shownOn) << what;
    EXPECT_EQ(world->GetHaptics().enabled(), c.shownOn) << what;
  }
}

TEST_F(SettingsUITest, ThePanelOpensAndClosesThroughItsAnimator) {
  Load();
  EXPECT_FALSE(world->FindObject("Content")->activeSelf());
  EXPECT_FALSE(Toggle("AllSoundToggle").Press()) << "a hidden toggle takes no press";
  Open();
  EXPECT_TRUE(Get<Platform::Animator>("SettingsPanel").GetBool("show"));
  EXPECT_TRUE(world->FindObject("Content")->activeSelf());
  Get<SettingsUI>("SettingsPanel").ClosePopup();
  // Closing, like opening, is checked after a step, which gives the animator a frame to hide the
  // content.
  world->Step(FRAME);
  EXPECT_FALSE(world->FindObject("Content")->activeSelf());
}

TEST_F(SettingsUITest, ThePopupManagerOpensByIndexAndClosesTheLastOpened) {
  Load();
  auto& popups = Get<GAME::UI::PopupManager>("Popups");
  // The index follows popupsAnimator in the scene: 0 is the settings panel, 1 the shop.
  popups.ShowPopup(1);
  EXPECT_TRUE(Get<Platform::Animator>("ShopPanel").GetBool("show"));
  EXPECT_EQ(popups.CurrentPopupID(), 1);
  // Created just before the bad call, so that the message is logged while the capture is
  // listening.
  Platform::LogCapture log;
  popups.ShowPopup(5);  // a scene error: nothing opens, the last one stays current
  EXPECT_EQ(popups.CurrentPopupID(), 1);
  EXPECT_TRUE(log.Contains("has no popup 5"));
  // Close takes no index and acts on the current popup. That is still 1 after the failed call, so
  // the shop is the one that closes.
  popups.Close();
  EXPECT_FALSE(Get<Platform::Animator>("ShopPanel").GetBool("show"));
}
