/*
 * Restores the switches for vibration, music and all sound at start-up and carries out later
 * changes to them. Start reads each choice through Choice and calls the Apply methods, which
 * change only the haptics, the source or the mixer; the Toggle methods run the same Apply step and
 * then store the choice, so both paths have one effect. Smooth edges stands apart: the world
 * already holds its value, so Start only shows it. The state report reads the live objects, not
 * the preferences.
 */
#include "game/ui/SettingsUI.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Toggle.h"

namespace GAME::UI {

namespace {
const Platform::ComponentRegistration<SettingsUI> registration("SettingsUI");

// The three switches as the panel shows them and as they act, for --dump-state.
const Platform::StateReportRegistration report("settings", [](const Platform::World& world, nlohmann::json& state) {
  const SettingsUI* settings = world.FindObjectOfType<SettingsUI>();
  if (!settings) return;
  nlohmann::json toggles = nlohmann::json::array();
  // An unset toggle is reported as null, so the entries after it keep their index.
  for (const auto& toggle : settings->toggles) toggles.push_back(toggle ? nlohmann::json(toggle->isOn) : nlohmann::json());
  state["settings"] = {{"toggles", std::move(toggles)},
                       {"shown", settings->animator && settings->animator->GetBool(SettingsUI::Show)},
                       {"vibration", world.GetHaptics().enabled()},
                       {"music", settings->musicSource && settings->musicSource->enabled()},
                       {"antiAliasing", world.antiAliasing}};
});
}  // namespace

const int SettingsUI::Show = Platform::Animator::StringToHash("show");

// The scene binds toggles and buttons to these method names, so a string changed here must change
// in the scene as well.
void SettingsUI::Describe(Platform::ComponentFields<SettingsUI>& fields) {
  fields.Field("audioMixer", &SettingsUI::audioMixer)
      .Field("musicSource", &SettingsUI::musicSource)
      .Field("animator", &SettingsUI::animator)
      .Field("toggles", &SettingsUI::toggles)
      .Method("ToggleVibrations", &SettingsUI::ToggleVibrations)
      .Method("ToggleMusic", &SettingsUI::ToggleMusic)
      .Method("ToggleAllAudio", &SettingsUI::ToggleAllAudio)
      .Method("ToggleSmoothEdges", &SettingsUI::ToggleSmoothEdges)
      .Method("ShowPopup", &SettingsUI::ShowPopup)
      .Method("ClosePopup", &SettingsUI::ClosePopup);
}

void SettingsUI::Start() {
  const Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  // In the order of toggles[0] to toggles[2]. The smooth edges key is left out because it stores a
  // sample count: the test for 1 below would read a stored 4 as off.
  const std::string* keys[] = {&VIBRATION_KEY, &MUSIC_KEY, &ALL_AUDIO_KEY};
  for (std::size_t i = 0; i < std::size(keys) && i < toggles.size(); ++i) {
    if (toggles[i] && prefs.HasKey(*keys[i])) toggles[i]->SetIsOn(prefs.GetInt(*keys[i]) == 1);
  }
  // The toggles told their listeners only of the states they changed: a
  // toggle that already showed the stored choice applied nothing. Apply
  // every choice now, so a muted game starts muted whatever the scene shows.
  if (const auto on = Choice(0, VIBRATION_KEY)) ApplyVibrations(*on);
  if (const auto on = Choice(1, MUSIC_KEY)) ApplyMusic(*on);
  if (const auto on = Choice(2, ALL_AUDIO_KEY)) ApplyAllAudio(*on);
  // The front end already applied the stored choice (or a flag over it):
  // show it without storing the default as a choice of the player's.
  if (toggles.size() > 3 && toggles[3]) toggles[3]->SetIsOnWithoutNotify(GetWorld().antiAliasing > 0);
}

// A stored value wins over the toggle, and anything but 1 counts as off. With neither a key nor a
// toggle the result is empty, and Start then leaves that effect as it is.
std::optional<bool> SettingsUI::Choice(std::size_t toggle, const std::string& key) const {
  const Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  if (prefs.HasKey(key)) return prefs.GetInt(key) == 1;
  if (toggle < toggles.size() && toggles[toggle]) return toggles[toggle]->isOn;
  return std::nullopt;
}

void SettingsUI::ToggleVibrations(bool on) {
  ApplyVibrations(on);
  Store(VIBRATION_KEY, on);
}

void SettingsUI::ToggleMusic(bool on) {
  ApplyMusic(on);
  Store(MUSIC_KEY, on);
}

void SettingsUI::ToggleAllAudio(bool on) {
  ApplyAllAudio(on);
  Store(ALL_AUDIO_KEY, on);
}

void SettingsUI::ToggleSmoothEdges(bool on) {
  // The sample count itself is stored, 4 or 0, not the 1 or 0 that Store writes.
  const int samples = on ? SMOOTH_EDGES_SAMPLES : 0;
  GetWorld().antiAliasing = samples;
  GetWorld().GetPrefs().SetInt(ANTI_ALIASING_KEY, samples);
}

void SettingsUI::ApplyVibrations(bool on) {
  vibrationSaves = on ? 1 : 0;
  GetWorld().GetHaptics().SetEnabled(on);
}

// The field takes the choice even without a music source, so MusicSourceSaves still returns it.
void SettingsUI::ApplyMusic(bool on) {
  musicSourceSaves = on ? 1 : 0;
  if (musicSource) musicSource->SetEnabled(on);
}

void SettingsUI::ApplyAllAudio(bool on) {
  allAudioSourceSaves = on ? 1 : 0;
  // A missing mixer and a failed SetFloat both count as not set. −80 dB scales the amplitude by
  // 10^(−80/20) = 0.0001, practically silence; 0 dB leaves it unchanged.
  const bool set = audioMixer && audioMixer->SetFloat(MASTER_VOLUME, on ? AUDIBLE_DECIBELS : MUTED_DECIBELS);
  // Logged once per component, since Start and each later switch come through here.
  if (!set && !_missingVolumeReported) {
    _missingVolumeReported = true;
    Platform::Log::ComponentError(*this, "All sound cannot be switched",
                                  std::string("set audioMixer in the scene to a mixer exposing \"") + MASTER_VOLUME + "\"");
  }
}

void SettingsUI::Store(const std::string& key, bool on) const { GetWorld().GetPrefs().SetInt(key, on ? 1 : 0); }

void SettingsUI::ShowPopup() {
  if (animator) animator->SetBool(Show, true);
}

void SettingsUI::ClosePopup() {
  if (animator) animator->SetBool(Show, false);
}

}  // namespace GAME::UI
