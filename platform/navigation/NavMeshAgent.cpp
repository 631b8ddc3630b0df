/*
 * Ties the agent component to the world's NavigationWorld. Enabling and disabling list and unlist
 * the agent there, and steering requests are passed on with the agent itself, whose private state
 * NavigationWorld may change as a friend. The getters mostly read that state, so they tell what
 * navigation last stored.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<NavMeshAgent> registration("NavMeshAgent");
}

void NavMeshAgent::Describe(ComponentFields<NavMeshAgent>& fields) {
  fields.Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("updateRotation", &NavMeshAgent::updateRotation);
}

void NavMeshAgent::OnEnable() { GetWorld().GetNavigation().Register(*this); }

void NavMeshAgent::OnDisable() { GetWorld().GetNavigation().Unregister(*this); }

bool NavMeshAgent::SetDestination(Vector3 target) { return GetWorld().GetNavigation().SetDestination(*this, target); }

// Before the meshes exist only the raw request is known, so Unchecked returns that; later goals
// return the point on the mesh. The switch has no default, so compilers can warn when a new Goal
// is not handled.
Vector3 NavMeshAgent::destination() const {
  switch (_goal) {
    case Goal::None:
      return transform().position();
    case Goal::Unchecked:
      return _requested;
    case Goal::Planning:
    case Goal::Travelling:
    case Goal::Arrived:
      break;
  }
  return _destination;
}

Vector3 NavMeshAgent::velocity() const { return _velocity; }

float NavMeshAgent::remainingDistance() const {
  // Tested first: without a computed path there is no length to measure.
  if (pathPending()) return std::numeric_limits<float>::infinity();
  // Measured on demand, since the full length is costly to keep current; _remaining is mutable so
  // that this const getter can refresh it.
  if (!_remainingExact) GetWorld().GetNavigation().MeasureRemaining(*this);
  return _remaining;
}

bool NavMeshAgent::hasPath() const { return _goal == Goal::Travelling; }

bool NavMeshAgent::pathPending() const { return _goal == Goal::Unchecked || _goal == Goal::Planning; }

void NavMeshAgent::Stop() { GetWorld().GetNavigation().Stop(*this); }

void NavMeshAgent::Resume() { GetWorld().GetNavigation().Resume(*this); }

bool NavMeshAgent::Warp(Vector3 position) { return GetWorld().GetNavigation().Warp(*this, position); }

}  // namespace Platform
