/*
 * Tilts and lifts an inner body from the changes in its mover's velocity. After the frame's
 * movement, React splits the change into a forward and a sideways acceleration, clamps both,
 * passes each through its own spring, shrinks the results and writes them to the body's local
 * rotation and position. The sprung values, the spring velocities and the last velocity carry over
 * between frames, so React must run once per frame with that frame's time step.
 */
#include "lumora/rail_system/RailDynamicReaction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lumora/rail_system/RailPointController.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::RailSystem {

using Platform::Quaternion;
using Platform::Vector3;

namespace {
const Platform::ComponentRegistration<RailDynamicReaction> registration("RailDynamicReaction");

constexpr float kRelaxedShare = 0.2f;  // left of an amplitude after relaxTime

// Every reacting body's tilt and lift, for --dump-state.
const Platform::StateReportRegistration report("railBodies", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json bodies = nlohmann::json::array();
  for (const RailDynamicReaction* body : world.FindObjectsOfType<RailDynamicReaction>()) {
    bodies.push_back({{"name", body->gameObject().name()},
                      {"pitch", body->Pitch()},
                      {"roll", body->Roll()},
                      {"lift", body->GetBodyPosition().y}});
  }
  state["railBodies"] = std::move(bodies);
});

std::string TwoDecimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}
}  // namespace

void RailDynamicReaction::Describe(Platform::ComponentFields<RailDynamicReaction>& fields) {
  fields.Field("innerObject", &RailDynamicReaction::innerObject)
      .Field("reactionParent", &RailDynamicReaction::reactionParent)
      .Field("reactionLimit", &RailDynamicReaction::reactionLimit)
      .Field("reactionAmp", &RailDynamicReaction::reactionAmp)
      .Field("relaxTime", &RailDynamicReaction::relaxTime)
      .Field("springK", &RailDynamicReaction::springK)
      .Field("springMass", &RailDynamicReaction::springMass)
      .Field("bankingCorrection", &RailDynamicReaction::bankingCorrection)
      .Field("bodyLift", &RailDynamicReaction::bodyLift);
}

void RailDynamicReaction::Awake() {
  // Looked up once, on creation; without a mover LateUpdate does nothing.
  _railPointController = GetComponent<RailPointController>();
  if (reactionParent && innerObject) reactionParent->SetParent(innerObject.Get(), true);
  _initialized = true;
}

void RailDynamicReaction::LateUpdate() {
  const float dt = GetWorld().GetTime().deltaTime();
  // A paused clock gives no acceleration to react to.
  if (_initialized && _railPointController && dt > 0.0f) React(dt);
}

void RailDynamicReaction::React(float dt) {
  const Vector3 velocity = _railPointController->LastTangentVector();
  // The last velocity starts at zero, so a mover already under way in the first frame counts as
  // accelerating from rest; the clamps below bound that jolt.
  const Vector3 change = velocity - _lastSpeedVector;
  const Platform::Transform& vehicle = transform();
  // With the default gain of 0.01, gaining 0.5 units/s forward in 0.02 s is 25 units/s² and gives
  // 0.25; gaining 2 units/s would give 1 and is cut to the limit of 0.5.
  _animAmp = std::clamp(reactionAmp * glm::dot(change, vehicle.forward()) / dt, -reactionLimit, reactionLimit);
  _animAmpB = std::clamp(reactionAmp * glm::dot(change, vehicle.right()) / dt, -reactionLimit, reactionLimit);
  animAmp = TwoDecimals(_animAmp);
  animAmpB = TwoDecimals(_animAmpB);

  _animAmpRelaxed = GetSpringDampedOffset(_animAmpRelaxed, _animAmp, _animVelocity);
  _animAmpRelaxedB = GetSpringDampedOffset(_animAmpRelaxedB, _animAmpB, _animVelocityB);
  // The decay acts on the amplitudes only, not on the spring velocities.
  const float decay = std::pow(kRelaxedShare, dt / relaxTime);
  // The exponent keeps the decay independent of the frame rate: with relaxTime 0.5, two frames of
  // 0.25 s multiply by about 0.447 each, together 0.2.
  _animAmpRelaxed *= decay;
  _animAmpRelaxedB *= decay;
  _lastSpeedVector = velocity;

  const float pitch = _animAmpRelaxed;
  const float roll = _animAmpRelaxedB * bankingCorrection;
  Platform::Transform* body = innerObject.Get();
  if (body) body->SetLocalRotation(CalculateTwoDimensionBend(pitch, roll));
  if (bodyLift > 0.0f) {
    // Replaces the whole local position, so x and z become 0. Roll is already scaled here: pitch
    // 0.3 and scaled roll 0.4 with bodyLift 0.5 lift the body by 0.25.
    _lastBodyPosition = Vector3(0.0f, bodyLift * std::sqrt(roll * roll + pitch * pitch), 0.0f);
    if (body) body->SetLocalPosition(_lastBodyPosition);
  }
}

float RailDynamicReaction::GetSpringDampedOffset(float oldValue, float targetValue, float& velocity) const {
  const float dt = GetWorld().GetTime().deltaTime();
  // The new velocity already counts in this step. Nothing here reduces it; the loss comes from
  // React shrinking the offset afterwards.
  velocity += (targetValue - oldValue) / springMass * dt;
  return oldValue + velocity * springK * dt;
}

// The amounts are slopes, not angles: a forwardAmount of 0.5 raises the nose by about 27 degrees.
Quaternion RailDynamicReaction::CalculateTwoDimensionBend(float forwardAmount, float rightAmount) {
  // Positive pitch raises the nose; positive roll leans the body's up towards −right.
  return Platform::Math::LookRotation(Vector3(0.0f, forwardAmount, 1.0f), Vector3(-rightAmount, 1.0f, 0.0f));
}

float RailDynamicReaction::GetRelaxed(float oldValue, float targetValue, float maxChange) {
  // Steps by at most maxChange and stops at a nearer target: from 1 towards 3 with 0.5 gives 1.5.
  // maxChange must not be negative.
  return oldValue + std::clamp(targetValue - oldValue, -maxChange, maxChange);
}

Quaternion RailDynamicReaction::CalculateBend(Vector3 forward, float acceleration) {
  return Platform::Math::LookRotation(forward + Vector3(0.0f, acceleration, 0.0f), Platform::Math::Up);
}

}  // namespace Lumora::RailSystem
