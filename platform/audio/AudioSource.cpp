/*
 * Models playback as a clock, without producing any sound: Play starts it, Update moves it on by
 * frame time and pitch, and the clip's length decides when it wraps or stops. Each successful Play
 * also raises the play count and records a "sound" event. The state report reads the same fields,
 * and adds the master volume only when the world has a mixer.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/EventLog.h"

namespace Platform {

namespace {
const ComponentRegistration<AudioSource> registration("AudioSource");

// What is sounding and how loud the mix is, for --dump-state.
const StateReportRegistration report("audio", [](const World& world, nlohmann::json& state) {
  nlohmann::json sources = nlohmann::json::array();
  for (const AudioSource* source : world.FindObjectsOfType<AudioSource>()) {
    sources.push_back({{"name", source->gameObject().name()},
                       {"enabled", source->enabled()},
                       {"clip", source->clip ? nlohmann::json(source->clip->name) : nlohmann::json()},
                       {"playing", source->isPlaying()},
                       {"loop", source->loop},
                       {"volume", source->volume},
                       {"pitch", source->pitch},
                       {"plays", source->playCount()}});
  }
  nlohmann::json audio = {{"sources", std::move(sources)}};
  if (const AudioMixer* mixer = world.FindObjectOfType<AudioMixer>()) audio["masterVolume"] = mixer->masterVolume;
  state["audio"] = std::move(audio);
});

// The lower bound lies above 0 so that the clock keeps moving forward and a clip that does not
// loop comes to its end.
constexpr float kMinimumPitch = 0.01f;
constexpr float kMaximumPitch = 3.0f;
}  // namespace

void AudioSource::Describe(ComponentFields<AudioSource>& fields) {
  fields.Field("clip", &AudioSource::clip)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch);
}

void AudioSource::Awake() {
  // The scene writes these fields directly, past the setters, so they are sent through them once
  // to be clamped.
  SetVolume(volume);
  SetPitch(pitch);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  // A refused Play still ends what was playing, and adds neither a count nor an event.
  if (!isActiveAndEnabled() || !clip) {
    Stop();
    return;
  }
  _playing = true;
  // Playing again while already playing restarts from the beginning and counts as another play.
  _time = 0.0f;
  ++_playCount;
  _playFrame = GetWorld().GetTime().frameCount();
  GetWorld().GetEvents().Record("sound", {{"clip", clip->name}, {"source", gameObject().name()}});
}

void AudioSource::Stop() {
  _playing = false;
  _time = 0.0f;
}

void AudioSource::SetVolume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::SetPitch(float value) { pitch = std::clamp(value, kMinimumPitch, kMaximumPitch); }

void AudioSource::Update() {
  if (!_playing) return;
  const GameTime& time = GetWorld().GetTime();
  // The frame in which Play was called adds no time, whether Play came before or after this
  // Update.
  if (time.frameCount() == _playFrame) return;
  // A clip removed during playback has length 0, so the source stops below even when looping.
  const float length = clip ? clip->Length() : 0.0f;
  // Pitch scales the speed: at pitch 2 a clip of 0.3 s is over after 0.15 s of game time.
  _time += time.deltaTime() * pitch;
  if (_time < length) return;
  if (loop && length > 0.0f) {
    // Keeps the overshoot so loops do not drift, even across several lengths: with a length of
    // 0.15, a time of 0.40 becomes 0.10. A wrap is not a new play, so the count stays.
    _time = std::fmod(_time, length);
  } else {
    Stop();
  }
}

}  // namespace Platform
