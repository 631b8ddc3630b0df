/*
 * Turns the notes of a clip into samples by adding its voices onto one zeroed buffer and limiting
 * the sum at the end. AddVoice walks the notes in order and carries the write position, the phase
 * and the noise state from one note to the next, while Oscillator gives the raw wave value for a
 * phase.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform::AudioSynth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// One cycle of the wave at phase 0 … 1.
float Oscillator(AudioClip::Wave wave, double phase, std::uint32_t& noise) {
  switch (wave) {
    case AudioClip::Wave::Sine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case AudioClip::Wave::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case AudioClip::Wave::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case AudioClip::Wave::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
    case AudioClip::Wave::Noise:
      // xorshift32: the same hiss for the same clip.
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      // Scales the 32-bit state to the range of the other waves: dividing by 2 to the power 31
      // gives 0 … 2, less 1 gives −1 … 1.
      return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  }
  return 0.0f;
}

void AddVoice(const AudioClip::Voice& voice, int sampleRate, std::vector<float>& out) {
  const double step = 1.0 / sampleRate;
  std::size_t at = 0;
  double phase = 0.0;
  // The state must not start at 0, as xorshift would stay there for good.
  std::uint32_t noise = 0x9e3779b9u;
  for (const AudioClip::Note& note : voice.notes) {
    // Notes are rounded to whole samples one by one, the buffer only once for the whole clip, so
    // the sums can differ a little. The bound on at in the loop keeps a longer sum inside the
    // buffer.
    const auto count = static_cast<std::size_t>(std::llround(note.length * sampleRate));
    const double endFrequency = note.endFrequency > 0.0f ? note.endFrequency : note.frequency;
    for (std::size_t i = 0; i < count && at < out.size(); ++i, ++at) {
      // The loop header still moves at on, so a rest takes up its time without adding sound.
      if (note.frequency <= 0.0f) continue;  // a rest
      const double t = static_cast<double>(i) * step;
      const double frequency = note.frequency + (endFrequency - note.frequency) * t / note.length;
      const double fadeIn = voice.attack > 0.0f ? std::min(1.0, t / voice.attack) : 1.0;
      // With a release of 0.02 s, a note of 0.05 s is down to half at 0.04 s.
      const double fadeOut = voice.release > 0.0f ? std::min(1.0, (note.length - t) / voice.release) : 1.0;
      out[at] += voice.volume * static_cast<float>(fadeIn * fadeOut) * Oscillator(voice.wave, phase, noise);
      // Summed step by step instead of worked out from t, so the wave does not jump while the
      // frequency slides or when a new note begins.
      phase += frequency * step;
      phase -= std::floor(phase);
    }
  }
}

}  // namespace

std::vector<float> Render(const AudioClip& clip, int sampleRate) {
  if (sampleRate <= 0) return {};
  std::vector<float> samples(static_cast<std::size_t>(std::llround(clip.Length() * sampleRate)), 0.0f);
  for (const AudioClip::Voice& voice : clip.voices) AddVoice(voice, sampleRate, samples);
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
  return samples;
}

}  // namespace Platform::AudioSynth
