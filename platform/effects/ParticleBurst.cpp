#include "platform/effects/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Transform.h"
#include "platform/effects/ParticleEffect.h"

namespace Platform::ParticleBurst {

namespace {

constexpr float kBurstRise = 1.3f;     // [× spread] a burst rises this high at its peak
constexpr float kBurstFall = 0.45f;    // [× spread] it sinks back this much by its end
constexpr float kStreamRise = 1.4f;    // [× spread] a stream's pieces rise this high
constexpr float kStreamDrift = 0.35f;  // [× spread] and drift this far sideways
constexpr float kStartRadius = 0.15f;  // [× spread] a stream's pieces are born this far off centre
constexpr float kFadeIn = 0.12f;       // share of a stream piece's life it takes to appear
constexpr float kShrink = 0.4f;        // share of its size a piece loses by the end of its life
constexpr float kSpin = 360.0f;        // [degrees/s] fastest spin

// Four independent numbers in 0 … 1 for one life of one piece, the same on
// every machine (an integer hash, no shared generator, so drawing order and
// frame rate change nothing).
struct Dice {
  float value[4];
};

std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

Dice Roll(int play, int piece, std::int64_t life) {
  std::uint32_t seed = Mix(static_cast<std::uint32_t>(play) * 0x9e3779b9U);
  seed = Mix(seed ^ static_cast<std::uint32_t>(piece) * 0x85ebca6bU);
  seed = Mix(seed ^ static_cast<std::uint32_t>(life) * 0xc2b2ae35U);
  Dice dice{};
  for (float& value : dice.value) {
    seed = Mix(seed + 0x6d2b79f5U);
    value = static_cast<float>(seed >> 8) * (1.0f / 16777216.0f);
  }
  return dice;
}

// Unit vector on the floor plane at that share of a full turn.
Vector3 Heading(float turns) {
  const float radians = turns * 2.0f * Math::Pi;
  return {std::cos(radians), 0.0f, std::sin(radians)};
}

Quaternion Spin(const Dice& dice, float seconds) {
  const Vector3 axis{dice.value[0] - 0.5f, 0.5f, dice.value[2] - 0.5f};
  return Math::AngleAxis(360.0f * dice.value[3] + kSpin * (0.4f + 0.6f * dice.value[1]) * seconds, axis);
}

Particle Piece(const ParticleEffect& effect, Vector3 position, const Dice& dice, float life, float seconds,
               float alpha) {
  Color color = effect.color;
  color.a *= alpha;
  return {position, Spin(dice, seconds), effect.size * (1.0f - kShrink * life), color};
}

// All pieces thrown out at once, evenly round the object so the burst reads
// as one, each a little off its share of the circle.
void AppendBurst(const ParticleEffect& effect, Vector3 origin, int count, std::vector<Particle>& particles) {
  const float seconds = effect.time();
  const float life = seconds / effect.duration;
  if (life >= 1.0f) return;
  const float out = 1.0f - (1.0f - life) * (1.0f - life) * (1.0f - life);  // fast out, slowing down
  const float alpha = 1.0f - life * life;                                    // bright, then gone at the end
  for (int piece = 0; piece < count; ++piece) {
    const Dice dice = Roll(effect.playCount(), piece, 0);
    const float reach = effect.spread * (0.55f + 0.45f * dice.value[0]);
    const float rise = effect.spread * kBurstRise * (0.6f + 0.4f * dice.value[1]);
    const Vector3 heading = Heading((static_cast<float>(piece) + 0.8f * dice.value[2]) / static_cast<float>(count));
    const Vector3 position =
        origin + heading * (reach * out) + Math::Up * (rise * out - effect.spread * kBurstFall * life * life);
    particles.push_back(Piece(effect, position, dice, life, seconds, alpha));
  }
}

// Pieces born one after another, count alive at once: piece i first appears
// i / count of a life after Play, then is reborn every life.
void AppendStream(const ParticleEffect& effect, Vector3 origin, int count, std::vector<Particle>& particles) {
  const double lifetime = effect.duration;
  for (int piece = 0; piece < count; ++piece) {
    const double age = effect.time() - lifetime * piece / count;
    if (age < 0.0) break;  // later pieces are born later still
    const double lives = age / lifetime;
    const auto generation = static_cast<std::int64_t>(std::floor(lives));
    const auto life = static_cast<float>(lives - static_cast<double>(generation));
    const Dice dice = Roll(effect.playCount(), piece, generation);
    const Vector3 start = Heading(dice.value[0]) * (effect.spread * kStartRadius * dice.value[1]);
    const Vector3 drift = Heading(dice.value[2]) * (effect.spread * kStreamDrift * (0.4f + 0.6f * dice.value[3]));
    const float rise = effect.spread * kStreamRise * (0.7f + 0.3f * dice.value[1]);
    const float sideways = 1.0f - (1.0f - life) * (1.0f - life);
    const Vector3 position = origin + start + drift * sideways + Math::Up * (rise * life);
    const float alpha = std::min(life / kFadeIn, 1.0f) * (1.0f - life * life);
    particles.push_back(Piece(effect, position, dice, life, static_cast<float>(age - lifetime * generation), alpha));
  }
}

}  // namespace

void Append(const ParticleEffect& effect, std::vector<Particle>& particles) {
  if (!effect.enabled() || !effect.isPlaying()) return;
  if (!(effect.duration > 0.0f) || !(effect.size > 0.0f) || effect.count <= 0) return;
  const int count = std::min(effect.count, kMaxCount);
  const Vector3 origin = effect.transform().position();
  if (effect.loop) {
    AppendStream(effect, origin, count, particles);
  } else {
    AppendBurst(effect, origin, count, particles);
  }
}

}  // namespace Platform::ParticleBurst
