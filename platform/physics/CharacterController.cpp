#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Overlap.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<CharacterController, Collider> registration("CharacterController");

constexpr float kGroundNormalY = 0.7f;   // steeper contacts are walls
constexpr float kContactOffset = 0.01f;  // [units] a gap this small still counts as touching
constexpr float kMinSubStep = 0.01f;     // [units] for tiny radii
constexpr int kMaxSubSteps = 64;         // longer moves take longer sub-steps
constexpr int kResolvePasses = 4;        // corners need a few rounds of pushes
constexpr float kIgnoredPush = 1e-6f;    // [units]

void Shift(Capsule& capsule, Vector3 offset) {
  capsule.a += offset;
  capsule.b += offset;
}
}  // namespace

void CharacterController::Describe(ComponentFields<CharacterController>& fields) {
  fields.Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("detectCollisions", &CharacterController::detectCollisions)
      .Field("enableOverlapRecovery", &CharacterController::enableOverlapRecovery);
}

void CharacterController::OnEnable() {
  Collider::OnEnable();
  GetWorld().GetPhysics().BodyChanged(*this);
}

void CharacterController::OnDisable() {
  Collider::OnDisable();
  GetWorld().GetPhysics().BodyChanged(*this);
}

void CharacterController::Move(Vector3 motion) {
  _grounded = false;
  _velocity = Vector3(0.0f);
  if (!registered()) {
    Log::Error("Move called on the inactive character controller of '" + gameObject().name() + "'");
    return;
  }
  PhysicsWorld& physics = GetWorld().GetPhysics();
  Capsule capsule = std::get<Capsule>(WorldShape());
  const Vector3 start = capsule.a;

  // Everything the capsule can touch on the way, found once.
  Capsule end = capsule;
  Shift(end, motion);
  const Bounds sweep = BoundsOf(capsule).Union(BoundsOf(end)).Expanded(kContactOffset);
  physics.QueryBounds(sweep, _candidates);
  std::erase_if(_candidates, [this](const PhysicsWorld::Candidate& candidate) {
    return candidate.trigger || candidate.collider == this || candidate.body == this;
  });

  _resting.clear();
  if (enableOverlapRecovery) Resolve(capsule, _resting);

  const float length = glm::length(motion);
  const float maxSubStep = std::max(0.5f * capsule.radius, kMinSubStep);
  const int subSteps = std::clamp(static_cast<int>(std::ceil(length / maxSubStep)), 1, kMaxSubSteps);
  const Vector3 subStep = motion / static_cast<float>(subSteps);
  for (int i = 0; i < subSteps; ++i) {
    if (!enableOverlapRecovery) {
      // Overlaps that are already there stay as they are; only sinking deeper is undone.
      _resting.assign(_candidates.size(), 0.0f);
      for (std::size_t k = 0; k < _candidates.size(); ++k) {
        if (const auto contact = CapsuleContact(capsule, _candidates[k].shape)) {
          _resting[k] = std::max(contact->depth, 0.0f);
        }
      }
    }
    Shift(capsule, subStep);
    Resolve(capsule, _resting);
  }

  const Vector3 moved = capsule.a - start;
  transform().SetPosition(transform().position() + moved);
  physics.SyncCollider(*this);
  const float dt = GetWorld().GetTime().deltaTime();
  _velocity = dt > 0.0f ? moved / dt : Vector3(0.0f);
}

void CharacterController::Resolve(Capsule& capsule, const std::vector<float>& resting) {
  for (int pass = 0; pass < kResolvePasses; ++pass) {
    bool pushed = false;
    for (std::size_t k = 0; k < _candidates.size(); ++k) {
      const auto contact = CapsuleContact(capsule, _candidates[k].shape, kContactOffset);
      if (!contact) continue;
      if (contact->normal.y > kGroundNormalY) _grounded = true;
      const float push = contact->depth - (resting.empty() ? 0.0f : resting[k]);
      if (push <= kIgnoredPush) continue;
      // Ground is left straight upwards, so that standing on a slope under the
      // downward push does not slide down it; walls push back along their normal.
      if (contact->normal.y > kGroundNormalY) {
        Shift(capsule, Math::Up * (push / contact->normal.y));
      } else {
        Shift(capsule, contact->normal * push);
      }
      pushed = true;
    }
    if (!pushed) break;
  }
}

}  // namespace Platform
