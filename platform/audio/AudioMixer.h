#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Platform {

// The scene's audio mixer: the master volume every source plays through,
// in decibels, reachable by the name it is exposed under ("MasterVolume").
// At −80 dB or below the mix is silent.
class AudioMixer : public Component {
 public:
  static constexpr float kSilentDecibels = -80.0f;
  static constexpr float kLoudestDecibels = 20.0f;

  std::string exposedMasterVolume;  // name of the exposed master volume; empty: none
  float masterVolume = 0.0f;        // [dB, −80 … 20]

  // Sets an exposed parameter [dB]; false (nothing changes) for a name that is not exposed.
  bool SetFloat(std::string_view name, float decibels);
  // Reads an exposed parameter; false for a name that is not exposed.
  bool GetFloat(std::string_view name, float& decibels) const;
  // The master volume as a gain factor: 1 at 0 dB, 0 at −80 dB or below.
  float MasterGain() const;

  void Awake() override;

  static void Describe(ComponentFields<AudioMixer>& fields);
};

}  // namespace Platform
