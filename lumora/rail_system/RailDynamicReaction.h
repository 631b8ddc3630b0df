#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::RailSystem {

class RailPointController;

// A lively body for a rail vehicle: reads the velocity of the mover on the
// same object every frame (after the movers have moved), turns its change
// into a forward-backward acceleration (pitch) and a sideways one (roll, or
// banking), feeds both through damped springs and tilts an inner body object
// by them, lifting it a little with the tilt. Purely visual: the movement
// does not depend on it. Frames of zero length are skipped.
class RailDynamicReaction : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> innerObject;     // the body that tilts and lifts (a child of the vehicle)
  Platform::Ref<Platform::Transform> reactionParent;  // optional: moved under innerObject on creation
  float reactionLimit = 0.5f;      // bound of both raw amplitudes
  float reactionAmp = 0.01f;       // gain from acceleration [units/s²] to amplitude
  float relaxTime = 0.5f;          // [s] without input an amplitude shrinks to 20 % per relaxTime
  float springK = 0.1f;            // spring stiffness factor
  float springMass = 1.0f;         // spring mass [> 0]
  float bankingCorrection = 0.5f;  // scale of the roll relative to the pitch
  float bodyLift = 0.5f;           // [units] lift per unit of tilt; 0 or less: the body's position is left alone
  std::string animAmp;             // the frame's raw pitch amplitude, two decimals (diagnostic)
  std::string animAmpB;            // the frame's raw roll amplitude, two decimals (diagnostic)

  void Awake() override;
  void LateUpdate() override;

  Platform::Vector3 GetBodyPosition() const { return _lastBodyPosition; }
  // The sprung pitch and roll amplitudes now.
  float Pitch() const { return _animAmpRelaxed; }
  float Roll() const { return _animAmpRelaxedB; }

  // One semi-implicit spring step from oldValue towards targetValue; velocity is the spring's state.
  float GetSpringDampedOffset(float oldValue, float targetValue, float& velocity) const;
  // The body's tilt for a pitch (forward) and a roll (right) amount.
  static Platform::Quaternion CalculateTwoDimensionBend(float forwardAmount, float rightAmount);
  static float GetRelaxed(float oldValue, float targetValue, float maxChange);
  static Platform::Quaternion CalculateBend(Platform::Vector3 forward, float acceleration);

  static void Describe(Platform::ComponentFields<RailDynamicReaction>& fields);

 private:
  void React(float dt);

  float _animAmp = 0.0f;
  float _animAmpRelaxed = 0.0f;
  float _animVelocity = 0.0f;
  float _animAmpB = 0.0f;
  float _animAmpRelaxedB = 0.0f;
  float _animVelocityB = 0.0f;
  bool _initialized = false;
  Platform::Vector3 _lastSpeedVector{0.0f};
  Platform::Vector3 _lastBodyPosition{0.0f};
  Platform::Ref<RailPointController> _railPointController;
};

}  // namespace Lumora::RailSystem
