#pragma once

namespace Platform {

// How the navigation meshes are built and searched. The agent dimensions are
// those the mesh is made for: walls and obstacles are kept agentRadius away,
// spaces lower than agentHeight are left out. Agents of other sizes walk the
// same mesh (a wider one may brush walls).
struct NavMeshBuildSettings {
  float agentRadius = 0.4f;   // [units, > 0]
  float agentHeight = 2.0f;   // [units, > 0] also the height gap that separates two floor levels
  float maxClimb = 0.4f;      // [units, ≥ 0] highest step an agent walks up
  float maxSlope = 45.0f;     // [degrees, 0 … 90] steepest walkable surface
  float cellSize = 0.2f;      // [units, > 0] horizontal resolution of the mesh
  float cellHeight = 0.1f;    // [units, > 0] vertical resolution of the mesh
  // [units, > 0] how far a point may lie beside the mesh and still be taken
  // onto it (destinations, warps, queries), horizontally; vertically agentHeight.
  float snapDistance = 3.0f;
  int crowdCapacity = 64;     // [agents, ≥ 1] per floor level at first; grows when exceeded
};

}  // namespace Platform
