#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace Platform {

// A sound described by its notes rather than recorded: the window backend
// synthesises its samples (AudioSynth) and the headless model only needs its
// length. Scene files give a clip inline or as a clip file relative to
// themselves:
//
//   "clip": "../audio/coin.json"
//   "clip": { "name": "pop", "voices": [
//       { "wave": "Square", "volume": 0.4, "attack": 0.004, "release": 0.04,
//         "notes": [ [660, 0.05], [0, 0.02], [990, 0.08, 1320] ] } ] }
//
// A note is [frequency Hz (0: a rest), length s] or [frequency, length, end
// frequency] for a slide. Voices play together; the clip lasts as long as
// its longest voice.
class AudioClip {
 public:
  enum class Wave { Sine, Square, Triangle, Saw, Noise };

  struct Note {
    float frequency = 0.0f;     // [Hz, >= 0] 0 is a rest
    float length = 0.0f;        // [s, > 0]
    float endFrequency = 0.0f;  // [Hz] slides linearly to it; 0: holds frequency
  };
  struct Voice {
    Wave wave = Wave::Sine;
    float volume = 1.0f;    // [0 … 1]
    float attack = 0.005f;  // [s] fade in at the start of every note (no clicks)
    float release = 0.03f;  // [s] fade out at the end of every note
    std::vector<Note> notes;

    static void Describe(RecordFields<Voice>& fields);
  };

  std::string name;
  std::vector<Voice> voices;

  // [s] the longest voice.
  float Length() const;

  // Loads (or returns the cached) clip file; throws LoadError.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);
  static void Describe(RecordFields<AudioClip>& fields);
};

template <>
struct EnumTable<AudioClip::Wave> {
  using W = AudioClip::Wave;
  static constexpr std::array<EnumEntry<W>, 5> entries{
      {{W::Sine, "Sine"}, {W::Square, "Square"}, {W::Triangle, "Triangle"}, {W::Saw, "Saw"}, {W::Noise, "Noise"}}};
};

template <>
struct FieldCodec<AudioClip::Note> {
  static void Read(const nlohmann::json& value, AudioClip::Note& out, ReadContext& context);
  // [frequency, length] or [frequency, length, end frequency]
  static nlohmann::json Schema() { return {{"type", "note"}}; }
  static nlohmann::json Write(const AudioClip::Note& note) { return {FloatValue(note.frequency), FloatValue(note.length), FloatValue(note.endFrequency)}; }
};

template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
  static void Read(const nlohmann::json& value, std::shared_ptr<const AudioClip>& out, ReadContext& context);
  // A clip file path, or a clip {"name", "voices"} written in place.
  static nlohmann::json Schema() { return {{"type", "audioClip"}}; }
  static nlohmann::json Write(const std::shared_ptr<const AudioClip>&) { return nullptr; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Platform
