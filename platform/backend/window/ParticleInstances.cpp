/*
 * Gathers the particles of the world's effects afresh on each call and appends one model matrix
 * and colour per particle to the caller's batch, leaving what is already in it.
 */
#include "platform/backend/window/ParticleInstances.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"

namespace Platform {

void ParticleInstances::Collect(const World& world, std::vector<MeshInstance>& instances) {
  _particles.clear();
  for (const ParticleEffect* effect : world.FindObjectsOfType<ParticleEffect>()) ParticleBurst::Append(*effect, _particles);
  for (const ParticleBurst::Particle& particle : _particles) {
    // Read right to left: scale, then rotate, then move, so a particle turns about its own centre.
    const Matrix4 model = glm::scale(glm::translate(Matrix4(1.0f), particle.position) * glm::mat4_cast(particle.rotation),
                                     Vector3(particle.size));
    const Color& color = particle.color;
    instances.push_back({model, {color.r, color.g, color.b, color.a}});
  }
}

}  // namespace Platform
