#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/physics/Shape.h"
#include "platform/render/MeshData.h"

namespace Platform {

// Draws a mesh at its object in one colour, lit by the scene's directional
// light. Built-in meshes are unit sized and centred on the object, so the
// object's scale is the size:
//   Box      1 × 1 × 1
//   Cylinder diameter 1, height 1, along y
//   Sphere   diameter 1
//   Capsule  diameter 1, height 2 (caps included), along y
//   Quad     1 × 1 in the x/z plane, facing +y (pads and decals on the floor)
//   Cone     base diameter 1 at y = −0.5, tip at y = +0.5
// Custom draws the procedural mesh set from code with SetCustomMesh.
// Headless runs keep only this state; the window draws it.
class MeshRenderer : public Component {
 public:
  enum class Mesh { Box, Cylinder, Sphere, Capsule, Quad, Cone, Custom };

  Mesh mesh = Mesh::Box;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};  // alpha below 1 draws see-through
  bool castShadow = false;              // a soft blob shadow on the floor below

  // Replaces the procedural mesh and switches mesh to Custom. normals may be
  // empty (smooth normals are computed from the triangles) or hold one per
  // vertex. Throws std::invalid_argument, keeping the old mesh, when the
  // index count is not a multiple of 3, an index is out of range, or the
  // normal count differs from the vertex count.
  void SetCustomMesh(std::vector<Vector3> vertices, std::vector<Vector3> normals,
                     std::vector<std::uint32_t> indices);
  const MeshData& customMesh() const { return _customMesh; }
  // Increases with every SetCustomMesh; the renderer re-uploads when it changes.
  std::uint64_t customMeshVersion() const { return _customMeshVersion; }
  // The box around the mesh in the object's own space (the sizes above; a
  // custom mesh's vertices), and that box's corners in the world, boxed.
  Bounds localBounds() const;
  Bounds worldBounds() const;
  // The eight corners of localBounds in the world, turned with the mesh.
  std::array<Vector3, 8> worldCorners() const;
  // The corners of every renderer at or below object that shows (enabled, not
  // wholly transparent): where it stands on a screen, however it is turned.
  static std::vector<Vector3> ShownCorners(const GameObject& object);

  static void Describe(ComponentFields<MeshRenderer>& fields);

 private:
  MeshData _customMesh;
  Bounds _customBounds;
  std::uint64_t _customMeshVersion = 0;
};

}  // namespace Platform
