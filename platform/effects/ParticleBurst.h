#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace Platform {

class ParticleEffect;

// The pieces a particle effect shows, computed from its state alone: the time
// since Play, the play count, duration, loop, count, size, spread, colour and
// its object's world position. The window draws exactly these; a headless run
// can compute the same.
//
// A burst (loop off) throws all count pieces out from the object at Play:
// they rise and spread up to `spread` units, spinning, shrinking a little and
// fading to nothing at `duration`. A looping effect is a steady stream: count
// pieces alive at once, each living `duration` seconds and reborn at once,
// drifting up from the object. Each play scatters its pieces differently.
namespace ParticleBurst {

struct Particle {
  Vector3 position;     // centre, world [units]
  Quaternion rotation;  // the piece's spin
  float size = 0.0f;    // edge length [units]
  Color color;          // the effect's colour with its alpha faded
};

// The most pieces one effect shows, whatever its count says.
inline constexpr int kMaxCount = 256;

// Appends the pieces of the effect at this moment: none while it is disabled
// or not playing, none once a burst has lasted its duration, none with a
// duration, count or size of 0 or less.
void Append(const ParticleEffect& effect, std::vector<Particle>& particles);

}  // namespace ParticleBurst

}  // namespace Platform
