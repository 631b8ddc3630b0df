#pragma once

#include <vector>

#include "platform/backend/window/GpuMesh.h"
#include "platform/effects/ParticleBurst.h"

namespace Platform {

class World;

// Turns the pieces of every playing particle effect into instances of the
// unit box, so they go out with the see-through boxes in one instanced call.
class ParticleInstances {
 public:
  // Appends one instance per piece of every effect on an active object.
  void Collect(const World& world, std::vector<MeshInstance>& instances);

 private:
  std::vector<ParticleBurst::Particle> _particles;  // per frame, kept to reuse its memory
};

}  // namespace Platform
