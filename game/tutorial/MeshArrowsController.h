#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace GAME::Tutorial {

class MeshArrowGenerator;

// Lays up to three guide strips on the floor from the route's start (the
// player) to a destination, every frame while the destination lives:
//   - the wall line is x = the door's x; a route that crosses it bends
//     through the door point, the crossing clamped to the door's opening;
//   - the parking area is x < the door's x and z > the parking point's z; a
//     route with exactly one end in it bends through the parking point.
// The strips are hidden while there is no destination and once it is destroyed.
class MeshArrowsController : public Platform::Component {
 public:
  Platform::Ref<MeshArrowGenerator> parkingArrow;  // to or from the parking point
  Platform::Ref<MeshArrowGenerator> doorArrow;     // to the door point
  Platform::Ref<MeshArrowGenerator> mainArrow;
  Platform::Ref<Platform::Transform> doorTransform;  // x: the wall line; z: the middle of the door
  Platform::Ref<Platform::Transform> parkingPoint;   // z: where the parking area begins
  Platform::Ref<Platform::Transform> playerTransform;  // the start of the route
  float doorPointMaxFloat = 1.0f;  // [units] half width of the door opening along z

  // Starts guiding to target, until it is destroyed.
  void SetDestination(Platform::Transform* target);
  // Replaces the start of the route; a vehicle's open route uses the parking strip.
  void SetPlayerTransform(Platform::Transform* newTransform, bool isVehicle);
  bool Guiding() const { return _setUp; }

  void Awake() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<MeshArrowsController>& fields);

 private:
  // The door point of the route from a to b: where the straight line crosses
  // the wall line, within the opening; the door itself for a line along z.
  Platform::Vector3 GetDoorPosition(Platform::Vector3 a, Platform::Vector3 b) const;
  void LayOut(Platform::Vector3 start, Platform::Vector3 end);

  Platform::Ref<Platform::Transform> _destination;  // a scene may start with one
  bool _setUp = false;
  bool _isVehicle = false;
  bool _missingPartsReported = false;
};

}  // namespace GAME::Tutorial
