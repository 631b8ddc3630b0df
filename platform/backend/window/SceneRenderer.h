#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/backend/window/BlobShadows.h"
#include "platform/backend/window/GpuMesh.h"
#include "platform/backend/window/ParticleInstances.h"
#include "platform/backend/window/ShaderProgram.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraView.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {

class World;

// Draws the 3D scene of a world: every enabled MeshRenderer on an active
// object, lit by the first active DirectionalLight, seen by the first active
// Camera. A scene without a camera is seen from a default view that frames
// its objects as they were when the camera went missing (logged once). Built-in meshes are batched per kind, opaque and see-through
// apart, each batch one instanced call; custom meshes are uploaded once per
// change and drawn one call each. Blob shadows go on after the opaque pass.
// Particle effects' pieces are see-through boxes, in the box batch. Renderers
// below a SeeThrough are drawn again, faintly, where something hides them;
// nothing over a ground the view keeps off stage is drawn.
// Needs a current GL 3.3 core context for its whole life.
class SceneRenderer {
 public:
  // defaultViewYaw [degrees]: the compass heading the default view looks along.
  explicit SceneRenderer(float defaultViewYaw);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears and draws into the bound framebuffer of that size [px]. Returns
  // the view drawn.
  CameraView Render(const World& world, int width, int height);
  // The GL draw calls of the last Render.
  int drawCalls() const { return _drawCalls; }

 private:
  struct CustomMesh {
    Ref<const MeshRenderer> owner;  // the entry is dropped once the renderer is gone
    std::uint64_t version = 0;
    std::unique_ptr<GpuMesh> mesh;
  };
  static constexpr std::size_t kBuiltInKinds = static_cast<std::size_t>(MeshRenderer::Mesh::Custom);

  CameraView ViewOf(const World& world, Vector2 screenSize);
  void Collect(const World& world, const CameraView& view);
  void AddShadow(const World& world, const MeshRenderer& renderer);
  GpuMesh& CustomMeshOf(const MeshRenderer& renderer);
  void DropStaleCustomMeshes();

  float _defaultViewYaw;
  std::optional<Bounds> _framed;  // what the default view frames, while the scene has no camera
  ShaderProgram _lit;
  std::array<std::unique_ptr<GpuMesh>, kBuiltInKinds> _builtIn;
  BlobShadows _shadows;
  ParticleInstances _particles;
  std::unordered_map<const MeshRenderer*, CustomMesh> _custom;
  int _drawCalls = 0;

  // Per frame, kept to reuse their memory.
  std::array<std::vector<MeshInstance>, kBuiltInKinds> _opaque;
  std::array<std::vector<MeshInstance>, kBuiltInKinds> _seeThrough;
  std::array<std::vector<MeshInstance>, kBuiltInKinds> _outlined;  // below a SeeThrough
  std::vector<const MeshRenderer*> _customRenderers;
  std::vector<MeshInstance> _single;
  std::vector<BlobShadows::Blob> _blobs;
  std::vector<PhysicsWorld::Candidate> _floorCandidates;
};

}  // namespace Platform
