#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/physics/Shape.h"

namespace Platform {

class PhysicsWorld;

// A solid collider's footprint on the floor: where no agent may stand.
struct NavMeshObstacle {
  std::vector<Vector2> footprint;  // convex outline in the x/z plane (x → x, y → z)
  float bottom = 0.0f;             // [units] lowest and highest world y of the collider
  float top = 0.0f;
};

// What the navigation mesh of one floor level is built from: every static
// collider near the level as triangles, and the obstacles' footprints.
struct NavMeshSource {
  float height = 0.0f;  // [units] top of the level's lowest walkable collider
  Bounds bounds;        // the level's walkable colliders in x/z; y spans the slice of the world the level sees
  std::vector<float> vertices;           // x, y, z per vertex
  std::vector<int> triangles;            // three vertex indices each
  std::vector<unsigned char> walkable;   // per triangle: 1 when it belongs to a walkable collider
  std::vector<NavMeshObstacle> obstacles;
};

// Sorts the static colliders registered with physics into floor levels.
// Walkable colliders (trigger or not) are floors; other solid ones are
// obstacles; triggers and colliders that move with a body are left out. A
// walkable collider whose top lies more than agentHeight above the lowest top
// of the level below starts a new level. Each level sees the colliders that
// reach into its slice of height, from agentHeight below its lowest floor up
// to agentHeight + maxClimb above its highest, kept under the next level's
// floor. Levels are ordered from the lowest up; none when nothing is walkable.
std::vector<NavMeshSource> CollectNavMeshSources(PhysicsWorld& physics, const NavMeshBuildSettings& settings);

}  // namespace Platform
