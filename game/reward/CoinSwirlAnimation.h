#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace GAME::Reward {

// A handful of coins that swirl up from where they lie and fly to a target,
// spinning, spreading out and closing in again on the way. Every frame
// computes each coin's world pose from the normalised time t (0 … 1) alone;
// no physics, no platform animation. At t = 1 the coins are destroyed.
// The derived components name the target.
class CoinSwirlAnimation : public Platform::Component {
 public:
  float animationSpeed = 0.5f;  // [1/s] rate of t; 0.5 is a 2-second flight
  float swirlAngle = 120.0f;    // [deg] turn of the whole formation about the vertical over the flight
  float rotationAngle = 360.0f;  // [deg] scale of each coin's end rotation
  float radius = 1.0f;          // [units] horizontal reach of the spread
  std::vector<Platform::Ref<Platform::Transform>> coins;  // the coins that fly; set in the scene
  bool destroyOnEnd = false;    // removes this component's object when the flight ends

  // Stops a running flight, prepares a new one with fresh random offsets and
  // starts it from t = 0. Without coins it only counts the time.
  void Play();
  void Stop() { _isPlaying = false; }
  bool isPlaying() const { return _isPlaying; }
  float t() const { return _t; }

  // The spread at time t: 0 at the start and the end, 1 halfway.
  static float GetCurvedTime(float t);

  void Update() override;

  static void Describe(Platform::ComponentFields<CoinSwirlAnimation>& fields);

 protected:
  // The world point the formation flies to, asked every frame.
  virtual Platform::Vector3 TargetPosition() const = 0;
  // Where the flight started (the component's position when prepared).
  Platform::Vector3 RootPosition() const { return _rootPosition; }

 private:
  void Prepare();
  void ApplyFrame(float t);
  void Finish();

  bool _isPlaying = false;
  float _t = 0.0f;
  std::vector<Platform::Vector3> _positions;       // per coin: world position of this frame
  std::vector<Platform::Vector3> _startPositions;  // per coin: local position when prepared
  std::vector<Platform::Vector3> _farPositions;    // per coin: random widest offset
  std::vector<Platform::Quaternion> _rotations;    // per coin: world rotation of this frame
  std::vector<Platform::Quaternion> _endRotations;  // per coin: random final rotation
  Platform::Vector3 _rootPosition{0.0f};
};

}  // namespace GAME::Reward
