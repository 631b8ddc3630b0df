#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
class AudioMixer;
class AudioSource;
class Toggle;
}  // namespace Platform

namespace GAME::UI {

// The settings panel: three switches, stored as 1 (on) or 0 (off) and
// restored at start-up.
//   toggles[0] vibration  "vibrationSaves"      haptic pulses on or off
//   toggles[1] music      "musicSourceSaves"    the music source enabled or not
//   toggles[2] all sound  "allAudioSourceSaves" the mixer's "MasterVolume" at 0 or −80 dB
// and a fourth, optional one:
//   toggles[3] smooth edges "antiAliasingSamples" the world's anti-aliasing at 4 or 0
//              samples; it shows the anti-aliasing the front end chose before the
//              first frame (stored choice, --msaa or the renderer's default).
// Bind each toggle's onValueChanged to its operation in the scene, and the
// panel's buttons to ShowPopup and ClosePopup (the animator's "show").
class SettingsUI : public Platform::Component {
 public:
  static const int Show;  // animator parameter id of "show"
  static inline const std::string VIBRATION_KEY = "vibrationSaves";
  static inline const std::string MUSIC_KEY = "musicSourceSaves";
  static inline const std::string ALL_AUDIO_KEY = "allAudioSourceSaves";
  static inline const std::string ANTI_ALIASING_KEY = "antiAliasingSamples";
  static constexpr int SMOOTH_EDGES_SAMPLES = 4;
  static inline const std::string MASTER_VOLUME = "MasterVolume";
  static constexpr float AUDIBLE_DECIBELS = 0.0f;
  static constexpr float MUTED_DECIBELS = -80.0f;

  Platform::Ref<Platform::AudioMixer> audioMixer;
  Platform::Ref<Platform::AudioSource> musicSource;
  Platform::Ref<Platform::Animator> animator;
  std::vector<Platform::Ref<Platform::Toggle>> toggles;  // vibration, music, all sound, smooth edges

  void ToggleVibrations(bool on);
  void ToggleMusic(bool on);
  void ToggleAllAudio(bool on);
  void ToggleSmoothEdges(bool on);
  void ShowPopup();
  void ClosePopup();

  std::int32_t VibrationSaves() const { return vibrationSaves; }
  std::int32_t MusicSourceSaves() const { return musicSourceSaves; }
  std::int32_t AllAudioSourceSaves() const { return allAudioSourceSaves; }

  void Start() override;

  static void Describe(Platform::ComponentFields<SettingsUI>& fields);

 private:
  // The effects alone, without storing the choice.
  void ApplyVibrations(bool on);
  void ApplyMusic(bool on);
  void ApplyAllAudio(bool on);
  // The stored choice of a switch, else the state its toggle shows; none without either.
  std::optional<bool> Choice(std::size_t toggle, const std::string& key) const;
  void Store(const std::string& key, bool on) const;

  std::int32_t musicSourceSaves = 1;
  std::int32_t allAudioSourceSaves = 1;
  std::int32_t vibrationSaves = 1;
  bool _missingVolumeReported = false;
};

}  // namespace GAME::UI
