/*
 * Reads clips from JSON, either written in place or from a file of their own, and checks them
 * before anyone gets to use them. Both ways go through ReadInline, which fills a clip, validates
 * it and hands it out as a pointer to const. Clips from files are cached by canonical path and
 * shared between their users, while a clip written in place is built anew on each read.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <map>

#include "platform/scene/LoadError.h"
#include "platform/scene/SceneBuilder.h"

namespace Platform {

namespace {

std::map<std::string, AudioClipPtr>& Cache() {
  static std::map<std::string, AudioClipPtr> cache;
  return cache;
}

void ReadNumber(const nlohmann::json& value, std::size_t index, float& out, ReadContext& context) {
  const auto scope = context.Enter(index);
  ReadField(value[index], out, context);
}

// The parts of a clip a scene can get wrong without a syntax error.
void Check(const AudioClip& clip, ReadContext& context) {
  // Gathered over all voices: a voice without notes is accepted as long as another one has some.
  bool anyNote = false;
  for (std::size_t v = 0; v < clip.voices.size(); ++v) {
    const AudioClip::Voice& voice = clip.voices[v];
    const auto voices = context.Enter("voices");
    const auto scope = context.Enter(v);
    if (voice.volume < 0.0f || voice.volume > 1.0f) context.Fail("volume must lie in 0 … 1");
    if (voice.attack < 0.0f || voice.release < 0.0f) context.Fail("attack and release must not be negative");
    anyNote = anyNote || !voice.notes.empty();
  }
  if (!anyNote) context.Fail("a clip needs at least one note");
}

AudioClipPtr ReadInline(const nlohmann::json& value, ReadContext& context) {
  auto clip = std::make_shared<AudioClip>();
  FieldCodec<AudioClip>::Read(value, *clip, context);
  Check(*clip, context);
  return clip;
}

}  // namespace

void AudioClip::Voice::Describe(RecordFields<Voice>& fields) {
  fields.Field("wave", &Voice::wave)
      .Field("volume", &Voice::volume)
      .Field("attack", &Voice::attack)
      .Field("release", &Voice::release)
      .Field("notes", &Voice::notes);
}

void AudioClip::Describe(RecordFields<AudioClip>& fields) {
  fields.Field("name", &AudioClip::name).Field("voices", &AudioClip::voices);
}

// Notes in a voice follow one another, so their lengths add up, rests included; voices run side by
// side, so the largest sum counts. Notes of 0.05, 0.02 and 0.08 s beside a voice of 0.1 s give
// 0.15 s. A clip without voices gives 0.
float AudioClip::Length() const {
  float longest = 0.0f;
  for (const Voice& voice : voices) {
    float length = 0.0f;
    for (const Note& note : voice.notes) length += note.length;
    longest = std::max(longest, length);
  }
  return longest;
}

AudioClipPtr AudioClip::Load(const std::filesystem::path& file) {
  // Different spellings of a path must meet in one entry: "scenes/../audio/coin.json" and
  // "audio/coin.json" yield the same key.
  const std::string key = std::filesystem::weakly_canonical(file).string();
  auto& cache = Cache();
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  const nlohmann::json document = SceneBuilder::ParseFile(file);
  const ObjectIds noObjects;
  ReadContext context(file, noObjects);
  AudioClipPtr clip = ReadInline(document, context);
  // Stored only after reading and checking went through, so a file that throws leaves no entry and
  // is parsed again next time.
  cache.emplace(key, clip);
  return clip;
}

void FieldCodec<AudioClip::Note>::Read(const nlohmann::json& value, AudioClip::Note& out, ReadContext& context) {
  // Must come before the reads below, which index elements 0 and 1 directly.
  if (!value.is_array() || value.size() < 2 || value.size() > 3) {
    context.Fail("expected a note [frequency, length] or [frequency, length, end frequency], got " + Describe(value));
  }
  ReadNumber(value, 0, out.frequency, context);
  ReadNumber(value, 1, out.length, context);
  // Cleared first so that a two-element note holds its frequency even if out carried an older
  // slide.
  out.endFrequency = 0.0f;
  if (value.size() == 3) ReadNumber(value, 2, out.endFrequency, context);
  // Zero passes for frequencies but not for length: [0, 0.02] is a valid rest, [660, 0] is
  // refused.
  if (out.frequency < 0.0f || out.endFrequency < 0.0f) context.Fail("a frequency must not be negative");
  if (out.length <= 0.0f) context.Fail("a note must last longer than 0 s");
}

void FieldCodec<AudioClipPtr>::Read(const nlohmann::json& value, AudioClipPtr& out, ReadContext& context) {
  if (value.is_null()) {
    out = nullptr;
  } else if (value.is_string()) {
    // The path is taken relative to the file being read, not the working directory.
    const std::filesystem::path target = context.file().parent_path() / value.get<std::string>();
    if (!std::filesystem::exists(target)) context.Fail("clip file \"" + value.get<std::string>() + "\" not found");
    out = AudioClip::Load(target);
  } else if (value.is_object()) {
    out = ReadInline(value, context);
  } else {
    context.Fail("expected a clip file path or a clip {\"name\", \"voices\"}, got " + Describe(value));
  }
}

}  // namespace Platform
