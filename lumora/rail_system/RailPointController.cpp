/*
 * Advances an object along a rail as a fraction of the rail's length. Each step in MoveOnRail
 * adjusts the speed, turns it into progress, samples the rail, places the object and moves the
 * probe, and only then runs callbacks. Those may re-enter AssignRail and GoToStart, so the flags
 * are settled before a callback starts. Call AssignRail first, then GoToStart, then SetBrakeOnEnd:
 * the last needs the rail's length and may store its own deceleration, which GoToStart would
 * overwrite.
 */
#include "lumora/rail_system/RailPointController.h"

#include <algorithm>

#include "lumora/math/CubicBezier.h"
#include "lumora/rail_system/Rail.h"
#include "platform/core/World.h"
#include "platform/math/PerlinNoise.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::RailSystem {

using Platform::Vector3;

namespace {
const Platform::ComponentRegistration<RailPointController> registration("RailPointController");

// Above zero so that an object braking for the end still gets there and reports completion instead
// of stopping short.
constexpr float kCrawlSpeed = 0.25f;       // [units/s] the end braking's floor
constexpr float kTinyTangent = 0.00001f;   // shorter tangents count as no direction
}  // namespace

void RailPointController::Describe(Platform::ComponentFields<RailPointController>& fields) {
  fields.Field("controlRotation", &RailPointController::controlRotation)
      .Field("speed", &RailPointController::speed)
      .Field("acceleration", &RailPointController::acceleration)
      .Field("lookAhead", &RailPointController::lookAhead)
      .Field("speedNoise", &RailPointController::speedNoise)
      .Field("noiseFreq", &RailPointController::noiseFreq);
}

Vector3 RailPointController::ProbePosition() const { return _setUp ? _probePosition : transform().position(); }

void RailPointController::AssignRail(Rail* rail) {
  _rail = rail;
  if (rail) rail->SetInverted(_moveBackwards);
  _setUp = rail != nullptr;
}

void RailPointController::AssignNextRail(Rail* rail) { _nextRail = rail; }

// Also works before a rail is assigned: the direction is kept and AssignRail applies it.
void RailPointController::SetBackwards(bool value) {
  _moveBackwards = value;
  if (Rail* rail = _rail.Get()) rail->SetInverted(value);
}

void RailPointController::SetProbeCallback(TrackCompletedCallback callback) {
  _probeCallback = std::move(callback);
  _probeCompleted = false;
}

void RailPointController::GoToStart(bool resetSpeed) {
  _railCompleted = false;
  _probeCompleted = false;
  _railStopped = false;
  _t = 0.0f;
  _acceleration = acceleration;
  _speed = resetSpeed ? 0.0f : speed;
  _braking = false;
  Rail* rail = _rail.Get();
  if (!rail) return;
  if (rail->SegmentCount() >= 1) transform().SetPosition(rail->GetPosition(0.0f));
  // Last on purpose: the callback may assign another rail and restart the mover, and nothing here
  // overwrites that afterwards.
  if (UpdateProbe(*rail)) Call(_probeCallback);
}

void RailPointController::Brake() {
  // A floor of 0 gives a full stop. While _braking is set, MoveOnRail does not switch to the crawl
  // floor.
  _minSpeed = 0.0f;
  _braking = true;
  _acceleration = 2.0f * acceleration;
}

// Leaves _brakingT alone, so past that point the next step starts the end braking again.
void RailPointController::ReleaseBrakes() {
  _braking = false;
  _acceleration = acceleration;
}

void RailPointController::SetBrakeOnEnd(bool value) {
  _acceleration = acceleration;
  const Rail* rail = _rail.Get();
  const float length = rail ? rail->CurveLength() : 0.0f;
  if (!value || length <= 0.0f) {
    _brakingT = -1.0f;
    return;
  }
  // v² / 2a: at speed 2 and acceleration 1 it takes 2 units to stop, so on a rail of 10 units
  // braking starts at 0.8.
  const float stoppingDistance = speed * speed * 0.5f / _acceleration;
  _brakingT = (length - stoppingDistance) / length;
  // On a rail of 1 unit the same values give -1, so braking starts at 0.01 with a deceleration of
  // 2. The start must stay above 0, which MoveOnRail requires for end braking.
  if (!(_brakingT >= 0.0f)) {
    // Shorter than the stopping distance: brake from the start, just hard enough.
    _brakingT = 0.01f;
    _acceleration = speed * speed * 0.5f / length;
  }
}

void RailPointController::Update() {
  if (!_setUp || _railCompleted || _railStopped) return;
  // _setUp stays true when an assigned rail is destroyed, so the reference is checked again and
  // the object then stands still.
  if (Rail* rail = _rail.Get()) MoveOnRail(*rail, GetWorld().GetTime().deltaTime());
}

void RailPointController::MoveOnRail(Rail& rail, float dt) {
  const float length = rail.CurveLength();
  if (length <= 0.0f || speed <= 0.0f) return;
  if (_braking) {
    _speed = std::max(_speed - dt * _acceleration, _minSpeed);
  } else {
    _speed = std::min(_speed + dt * _acceleration, speed);
  }
  // Kept apart from _speed, so the noise of one step does not build up in the next.
  const float effectiveSpeed = _speed + Noise();
  _t = std::min(_t + effectiveSpeed * dt / length, 1.0f);
  if (!_braking && _brakingT > 0.0f && _t >= _brakingT) {
    _minSpeed = kCrawlSpeed;
    _braking = true;
  }
  // One search for the tangent, the position and the rotation at _t.
  const Rail::Sample here = rail.GetSample(_t);
  const float tangentLength = glm::length(here.tangent);
  _lastTangentVector = tangentLength > kTinyTangent ? here.tangent / tangentLength * effectiveSpeed : Vector3(0.0f);
  // Placed before the probe's callback runs, so that a callback that throws
  // cannot leave the object behind its progress.
  Place(here.position, here.tangent);
  if (UpdateProbe(rail)) Call(_probeCallback);
  // Reads _t afresh: if the probe callback restarted the mover, it is 0 again and the old rail is
  // not reported as completed.
  if (_t >= 1.0f) {
    _t = 1.0f;
    if (!_railCompleted) {
      // Set before the callback, since a restart inside it clears the flag and may set a cruising
      // speed that must survive.
      _railCompleted = true;
      _speed = 0.0f;
      Call(_completedCallback);
    }
  }
}

float RailPointController::Noise() const {
  if (speedNoise <= 0.0f || _speed <= speedNoise) return 0.0f;
  const auto time = static_cast<float>(GetWorld().GetTime().time());
  return -speedNoise * Platform::Math::PerlinNoise(time * noiseFreq, 0.0f);
}

bool RailPointController::UpdateProbe(const Rail& rail) {
  const float length = rail.CurveLength();
  const float ahead = _t + lookAhead / length;
  // After a switch of rails this may still name the rail now travelled; the probe then waits at
  // its end, as it does without a next rail.
  const Rail* next = _nextRail.Get();
  if (ahead <= 1.0f) {
    _probePosition = rail.GetPosition(ahead);
  } else if (next && next != &rail) {
    // The rest of the look-ahead distance, measured onto the next rail.
    _probePosition = next->GetPosition(std::min((lookAhead - length * (1.0f - _t)) / next->CurveLength(), 1.0f));
  } else {
    _probePosition = rail.GetPosition(1.0f);
  }
  // With length 10, lookAhead 4 and _t 0.7, ahead is 1.1 and the probe lies 1 unit into the next
  // rail. The flag limits the report to one per rail and is set before the caller runs the
  // callback, which may re-arm it.
  if (ahead >= 1.0f && !_probeCompleted) {
    _probeCompleted = true;
    return true;
  }
  return false;
}

void RailPointController::Place(Vector3 position, Vector3 tangent) {
  if (controlRotation) {
    transform().SetPositionAndRotation(position, Math::CubicBezier::FacingAlong(tangent));
  } else {
    transform().SetPosition(position);
  }
}

void RailPointController::Call(const TrackCompletedCallback& callback) {
  // A copy: the callback may replace itself (a vehicle switching rails does).
  if (!callback) return;
  const TrackCompletedCallback running = callback;
  running();
}

}  // namespace Lumora::RailSystem
