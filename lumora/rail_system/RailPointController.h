#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Lumora::RailSystem {

class Rail;

// Called once when the mover (or its probe) reaches the end of the rail; may be empty.
using TrackCompletedCallback = std::function<void()>;

// Moves its object along one rail by the rail's normalised length: speeds up
// to a cruising speed, brakes on request or towards the rail's end, and runs a
// look-ahead point (the probe) a fixed distance ahead that continues onto the
// next rail. Reports when the probe and when the object reach the end.
//
// Constructed stopped and without a rail: AssignRail, then GoToStart. The
// callbacks run synchronously inside the step or inside GoToStart, after the
// object has been placed; they may assign a new rail and restart the mover.
class RailPointController : public Platform::Component {
 public:
  bool controlRotation = false;  // each step also turns the object along the rail
  float speed = 2.0f;            // [units/s] cruising (maximum) speed; 0 or less: no movement
  float acceleration = 1.0f;     // [units/s²] nominal rate of speed change
  float lookAhead = 4.0f;        // [units] probe distance ahead along the rail
  float speedNoise = 0.0f;       // [units/s] amplitude of the slow-down noise; 0: none
  float noiseFreq = 5.0f;        // time scale of the noise

  bool RailCompleted() const { return _railCompleted; }
  float CurrentSpeed() const { return _speed; }  // [units/s]
  float CurrentT() const { return _t; }          // 0 … 1 of the current rail's length
  // Velocity of the last step: unit tangent of the rail × effective speed [units/s].
  Platform::Vector3 LastTangentVector() const { return _lastTangentVector; }
  // The look-ahead point once a rail is assigned, the object's own position before.
  Platform::Vector3 ProbePosition() const;

  // The rail to travel; its inverted flag is set to this mover's direction
  // (the flag is shared by everything on the rail). Progress, speed and flags
  // stay as they are. A null rail unassigns it.
  void AssignRail(Rail* rail);
  // The rail the probe continues onto past the current rail's end.
  void AssignNextRail(Rail* rail);
  void SetSpeed(float newSpeed) { speed = newSpeed; }
  // Travel from the rail's end to its start; sets the assigned rail's flag too.
  void SetBackwards(bool value);
  void SetCallback(TrackCompletedCallback callback) { _completedCallback = std::move(callback); }
  // Also re-arms the probe for this rail.
  void SetProbeCallback(TrackCompletedCallback callback);
  // Restarts at the rail's beginning, from standstill (resetSpeed) or at the
  // cruising speed; may fire the probe callback when the rail is shorter than
  // lookAhead.
  void GoToStart(bool resetSpeed);
  // Decelerates to a stop at twice the nominal rate.
  void Brake();
  void ReleaseBrakes();
  // Prepares (true) or cancels the braking that brings the object to a crawl
  // of 0.25 units/s by the end of the current rail.
  void SetBrakeOnEnd(bool value);
  void StopMovement() { _railStopped = true; }
  void ResumeMovement() { _railStopped = false; }
  void SetSpeedNoise(float value) { speedNoise = value; }

  void Update() override;

  static void Describe(Platform::ComponentFields<RailPointController>& fields);

 private:
  void MoveOnRail(Rail& rail, float dt);
  float Noise() const;
  // Moves the probe; returns whether it has just passed the rail's end.
  bool UpdateProbe(const Rail& rail);
  // At position, facing along tangent when controlRotation.
  void Place(Platform::Vector3 position, Platform::Vector3 tangent);
  static void Call(const TrackCompletedCallback& callback);

  Platform::Vector3 _lastTangentVector{0.0f};
  Platform::Ref<Rail> _rail;
  Platform::Ref<Rail> _nextRail;
  float _t = 0.0f;
  bool _railCompleted = false;
  bool _probeCompleted = false;
  bool _railStopped = true;
  bool _moveBackwards = false;
  bool _setUp = false;
  float _brakingT = 0.0f;  // progress from which the end braking runs; 0 or less: never
  float _speed = 0.0f;
  float _minSpeed = 0.0f;
  float _acceleration = 0.0f;
  bool _braking = false;
  Platform::Vector3 _probePosition{0.0f};
  TrackCompletedCallback _completedCallback;
  TrackCompletedCallback _probeCallback;
};

}  // namespace Lumora::RailSystem
