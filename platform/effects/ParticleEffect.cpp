/*
 * Keeps a play clock and a play count, and draws nothing itself. Play rewinds the clock, Update
 * adds each frame's delta time, and an effect that does not loop stops playing once the clock
 * reaches its duration.
 */
#include "platform/effects/ParticleEffect.h"

#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<ParticleEffect> registration("ParticleEffect");
}

void ParticleEffect::Describe(ComponentFields<ParticleEffect>& fields) {
  fields.Field("duration", &ParticleEffect::duration)
      .Field("loop", &ParticleEffect::loop)
      .Field("playOnAwake", &ParticleEffect::playOnAwake)
      .Field("color", &ParticleEffect::color)
      .Field("count", &ParticleEffect::count)
      .Field("size", &ParticleEffect::size)
      .Field("spread", &ParticleEffect::spread);
}

void ParticleEffect::Play() {
  _playing = true;
  _time = 0.0f;
  ++_playCount;
}

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Update() {
  if (!_playing) return;
  _time += GetWorld().GetTime().deltaTime();
  // The clock may overshoot: with duration 1 and frames of 0.3 s it stops at 1.2.
  if (!loop && _time >= duration) _playing = false;
}

}  // namespace Platform
