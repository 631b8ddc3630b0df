#pragma once

#include <cstdint>

namespace Platform {

// Game time as the frame loop advances it. Inside a physics step deltaTime()
// is the fixed step, as callbacks there expect.
class GameTime {
 public:
  double time() const { return _time; }               // seconds since start, at this frame
  float deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }  // [s]
  float fixedDeltaTime() const { return _fixedDeltaTime; }  // [s], 0.02 unless changed
  double fixedTime() const { return _fixedTime; }
  std::int64_t frameCount() const { return _frameCount; }

 private:
  friend class World;
  double _time = 0.0;
  double _fixedTime = 0.0;
  float _deltaTime = 0.0f;
  float _fixedDeltaTime = 0.02f;
  std::int64_t _frameCount = 0;
  bool _inFixedStep = false;
};

}  // namespace Platform
