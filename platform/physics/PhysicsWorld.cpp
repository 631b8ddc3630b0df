#include "platform/physics/PhysicsWorld.h"

namespace Platform {

PhysicsWorld::PhysicsWorld(World& world) : _world(world) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step() {}

}  // namespace Platform
