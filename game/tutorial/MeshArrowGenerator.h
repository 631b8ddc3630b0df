#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Platform {
class MeshRenderer;
}

namespace GAME::Tutorial {

// A flat guide strip on the floor from one point to another, drawn by the
// MeshRenderer on the same object. The strip is a unit quad in the object's
// plane y = 0 running along +z, scaled to 0.7 wide and as long as the two
// points are apart; its arrow pattern repeats once per world unit and points
// towards the destination (the pattern's last repeat ends there). The
// pattern is drawn as geometry, one chevron per repeat. Hidden at creation.
class MeshArrowGenerator : public Platform::Component {
 public:
  static constexpr float WIDTH = 0.7f;  // [units]

  float height = -0.3f;  // [units] world height of the strip; put it just above the scene's floor

  // Shows or hides the strip.
  void SetVisibility(bool on);
  // Lays the strip from source to destination, both taken at `height`.
  void SetPoints(Platform::Vector3 source, Platform::Vector3 destination);

  bool Visible() const { return _enabled; }
  // The quad of the strip: 4 corners, 2 triangles, texture coordinates.
  const std::vector<Platform::Vector3>& Vertices() const { return _vertices; }
  const std::vector<std::int32_t>& Triangles() const { return _triangles; }
  const std::vector<Platform::Vector2>& UV() const { return _uv; }

  void Awake() override;

  static void Describe(Platform::ComponentFields<MeshArrowGenerator>& fields);

 private:
  // Scales the strip to length [units] and slides the pattern to match.
  void UpdateMesh(float length);
  // The chevrons the pattern shows, handed to the renderer.
  void UploadPattern(float length);

  Platform::Ref<Platform::MeshRenderer> _meshRenderer;
  std::vector<Platform::Vector3> _vertices;
  std::vector<std::int32_t> _triangles;
  std::vector<Platform::Vector2> _uv;
  bool _enabled = false;
};

}  // namespace GAME::Tutorial
