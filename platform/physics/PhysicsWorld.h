#pragma once

namespace Platform {

class Collider;
class World;

// Physics-lite: overlap tests between spheres, boxes and capsules, trigger
// entered/left events, and queries for the kinematic character controller.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One physics step, after the FixedUpdates: finds the overlaps that began
  // and ended and sends the trigger events.
  void Step();

 private:
  World& _world;
};

}  // namespace Platform
