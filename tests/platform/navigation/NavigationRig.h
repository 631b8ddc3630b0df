#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"

// A world with floors, obstacles and agents built in code, run at a fixed frame time.
class NavigationRig : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit NavigationRig(std::uint64_t seed = 1) : world(Platform::WorldOptions{seed}) {}

  Platform::BoxCollider& Box(const std::string& name, Platform::Vector3 center, Platform::Vector3 size,
                             bool walkable = false) {
    Platform::GameObject& object = world.CreateGameObject(name);
    object.transform().SetPosition(center);
    Platform::BoxCollider& box = object.AddComponent<Platform::BoxCollider>();
    box.size = size;
    box.walkable = walkable;
    return box;
  }
  // A walkable slab 1 unit thick whose top is at y = top.
  Platform::BoxCollider& Floor(float x, float z, float width, float depth, float top = 0.0f) {
    return Box("Floor", Platform::Vector3(x, top - 0.5f, z), Platform::Vector3(width, 1.0f, depth), true);
  }
  // A solid block of height 2 standing on the floor at y = 0.
  Platform::BoxCollider& Obstacle(float x, float z, float width, float depth) {
    return Box("Obstacle", Platform::Vector3(x, 1.0f, z), Platform::Vector3(width, 2.0f, depth));
  }
  Platform::NavMeshAgent& Agent(const std::string& name, Platform::Vector3 position) {
    Platform::GameObject& object = world.CreateGameObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<Platform::NavMeshAgent>();
  }
  Platform::NavigationWorld& navigation() { return world.GetNavigation(); }
  static Platform::Vector3 Position(const Platform::NavMeshAgent& agent) { return agent.transform().position(); }

  void Frame() { world.Step(kFrame); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) Frame();
  }
  // Runs until the agent has arrived (has no path and none pending), at most seconds.
  bool RunUntilArrived(const Platform::NavMeshAgent& agent, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frame();
      if (!agent.hasPath() && !agent.pathPending()) return true;
    }
    return false;
  }

  Platform::World world;
};
