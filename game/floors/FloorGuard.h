#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/Shape.h"

namespace GAME::Floors {

class FloorSwitcherManager;

// Keeps a character on the walkable floor. Walls close every floor, but a
// character that still ends up off it (fallen below it, or outside every
// walkable floor's footprint) for kGrace seconds is put back at the spawn
// point of the floor it is on, with everything it carries. Goes on the
// player's object; reads the walkable colliders of the scene at Start.
class FloorGuard : public Platform::Component {
 public:
  static constexpr float kGrace = 0.5f;  // [s] off the floor before the return
  static constexpr float kBelow = 0.5f;  // [units] below a floor's top counts as fallen
  static constexpr float kAbove = 3.0f;  // [units] above a floor's top still stands on it

  // How often the character was put back.
  std::int32_t Returns() const { return _returns; }
  // Whether the character stood on a walkable floor at the last look.
  bool OnFloor() const { return _onFloor; }

  void Start() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<FloorGuard>& fields);

 private:
  bool Above(Platform::Vector3 point) const;
  void ReturnToSpawn();

  Platform::Ref<FloorSwitcherManager> _floorSwitcherManager;  // injected; may be absent
  std::vector<Platform::Box> _floors;  // the walkable colliders' world boxes
  Platform::Vector3 _start{0.0f};      // where the character began: the spawn without floors
  float _offFor = 0.0f;                // [s]
  bool _onFloor = true;
  std::int32_t _returns = 0;
};

}  // namespace GAME::Floors
