/*
 * Keeps a master volume in decibels, clamped by Awake and SetFloat, and turns it into a linear
 * gain for playback.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<AudioMixer> registration("AudioMixer");
}

void AudioMixer::Describe(ComponentFields<AudioMixer>& fields) {
  fields.Field("exposedMasterVolume", &AudioMixer::exposedMasterVolume).Field("masterVolume", &AudioMixer::masterVolume);
}

void AudioMixer::Awake() { masterVolume = std::clamp(masterVolume, kSilentDecibels, kLoudestDecibels); }

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  // The empty name is ruled out by itself, as asking for "" would otherwise match a mixer that
  // exposes nothing.
  if (exposedMasterVolume.empty() || name != exposedMasterVolume) return false;
  masterVolume = std::clamp(decibels, kSilentDecibels, kLoudestDecibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  if (exposedMasterVolume.empty() || name != exposedMasterVolume) return false;
  decibels = masterVolume;
  return true;
}

float AudioMixer::MasterGain() const {
  // Cut to a true zero, since the formula would still give 0.0001 at −80 dB. Above that, −20 dB
  // gives 0.1 and 20 dB gives 10.
  if (masterVolume <= kSilentDecibels) return 0.0f;
  return std::pow(10.0f, masterVolume / 20.0f);
}

}  // namespace Platform
