#include "game/player/CharacterMechanics.h"

#include <limits>

#include "lumora/math/Vector2Extension.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Player {

namespace {
const Platform::ComponentRegistration<CharacterMechanics> registration("CharacterMechanics");

// Deflections up to this length count as the joystick at rest.
constexpr float DEAD_ZONE = 0.00001f;
// [units/s] keeps the character pressed onto the floor.
const Platform::Vector3 GROUND_PUSH{0.0f, -4.0f, 0.0f};
}  // namespace

const int CharacterMechanics::Run = Platform::Animator::StringToHash("run");

void CharacterMechanics::Describe(Platform::ComponentFields<CharacterMechanics>& fields) {
  fields.Field("mContr", &CharacterMechanics::mContr)
      .Field("animator", &CharacterMechanics::animator)
      .Field("maxMoveSpeed", &CharacterMechanics::maxMoveSpeed)
      .Field("maxRotateSpeed", &CharacterMechanics::maxRotateSpeed)
      .Field("damping", &CharacterMechanics::damping);
}

void CharacterMechanics::Start() {
  _characterController = GetComponent<Platform::CharacterController>();
  if (!_characterController) {
    Platform::Log::ComponentError(*this, "No CharacterController, the character will not move",
                                  "add a CharacterController to its object");
    return;
  }
  _characterController->detectCollisions = true;
  // Pushing out of overlaps would make the character jump when it spawns
  // touching a wall; it only ever slides.
  _characterController->enableOverlapRecovery = false;
}

void CharacterMechanics::FixedUpdate() {
  const float dt = GetWorld().GetTime().deltaTime();
  if (dt <= 0.0f) return;

  // 1. Direction: the deflection picks the direction only, never the speed.
  const Platform::Vector2 stick = mContr ? mContr->Direction() : Platform::Vector2{0.0f};
  const Platform::Vector2 input = Lumora::Math::Vector2Extension::Rotate(stick, JOYSTICK_CAMERA_ANGLE);
  const float deflection = glm::length(input);
  const Platform::Vector2 dir = deflection > DEAD_ZONE ? input / deflection : Platform::Vector2{0.0f};

  // 2. Target velocity: joystick x → world x, joystick y → world z.
  const float speed = maxMoveSpeed * _speedSkinMultiplier;
  _moveVector = {dir.x * speed, 0.0f, dir.y * speed};

  // 3. Smoothing.
  if (damping > 0.0f) {
    _dampedMoveVector = Platform::Math::SmoothDamp(_dampedMoveVector, _moveVector, _dampMoveVelocity, damping,
                                                   std::numeric_limits<float>::infinity(), dt);
  } else {
    _dampedMoveVector = _moveVector;
  }

  // 4. Running follows the stick, not the smoothed speed.
  if (animator) animator->SetBool(Run, glm::length(_moveVector) > 0.0f);

  // 5. Turning at a limited rate; a zero target keeps the facing.
  Platform::Transform& body = transform();
  const Platform::Vector3 oldForward = body.forward();
  const Platform::Vector3 newForward =
      Platform::Math::RotateTowards(oldForward, _dampedMoveVector, maxRotateSpeed * dt, 0.0f);
  _lastRotationYDelta = Platform::Math::Angle(oldForward, newForward) / dt;
  body.SetRotation(Platform::Math::LookRotation(newForward, Platform::Math::Up));

  // 6. Moving, pressed onto the floor.
  _lastMoveVector = _dampedMoveVector + GROUND_PUSH;
  if (_characterController) _characterController->Move(_lastMoveVector * dt);
}

}  // namespace GAME::Player
