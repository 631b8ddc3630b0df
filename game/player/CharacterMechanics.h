#pragma once

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Joystick.h"
#include "platform/math/Math.h"

namespace Platform {
class CharacterController;
}

namespace GAME::Player {

// Joystick movement of the player: the joystick's direction (turned to match
// the camera) becomes a full-speed velocity on the ground plane, smoothed,
// turned towards at a limited rate and moved through the character
// controller once per physics step. Disabling the component stops movement;
// the smoothing state survives a disable.
class CharacterMechanics : public Platform::Component {
 public:
  // [deg] turns the joystick's frame into the camera's view of the floor: a
  // camera looking along the compass heading −JOYSTICK_CAMERA_ANGLE shows
  // joystick-up walking up the screen.
  static constexpr float JOYSTICK_CAMERA_ANGLE = -130.0f;

  Platform::Ref<Platform::Joystick> mContr;    // the on-screen joystick; set in the scene
  Platform::Ref<Platform::Animator> animator;  // receives "run"; set in the scene
  float maxMoveSpeed = 0.0f;    // [units/s] full walking speed
  float maxRotateSpeed = 0.0f;  // [rad/s] turning limit
  float damping = 0.0f;         // [s] smoothing time of the velocity; <= 0 turns smoothing off

  void SetSpeed(float speed) { maxMoveSpeed = speed; }
  void SetSpeedSkinMultiplier(float multiplier) { _speedSkinMultiplier = multiplier; }
  float GetRotationSpeedLimit() const { return maxRotateSpeed; }
  // [deg/s] angular speed of the last turn (drives the carried stack's sway).
  float RotationDeltaY() const { return _lastRotationYDelta; }
  // [units/s] velocity applied in the last step, the downward push included.
  Platform::Vector3 LastMoveVector() const { return _lastMoveVector; }

  void Start() override;
  void FixedUpdate() override;

  static void Describe(Platform::ComponentFields<CharacterMechanics>& fields);

 private:
  static const int Run;  // animator id of "run"

  Platform::Vector3 _moveVector{0.0f};        // [units/s] target velocity of this step, y = 0
  Platform::Ref<Platform::CharacterController> _characterController;  // on this object, from Start
  Platform::Vector3 _dampedMoveVector{0.0f};  // [units/s] smoothed velocity
  Platform::Vector3 _dampMoveVelocity{0.0f};  // rate state of the smoothing
  Platform::Vector3 _lastMoveVector{0.0f};    // [units/s]
  float _lastRotationYDelta = 0.0f;           // [deg/s]
  float _speedSkinMultiplier = 1.0f;
};

}  // namespace GAME::Player
