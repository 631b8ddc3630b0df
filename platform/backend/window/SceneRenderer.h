#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/backend/window/BlobShadows.h"
#include "platform/backend/window/DrawStats.h"
#include "platform/backend/window/GpuMesh.h"
#include "platform/backend/window/MultisampleTarget.h"
#include "platform/backend/window/ParticleInstances.h"
#include "platform/backend/window/ShaderProgram.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/CameraView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/ViewFrustum.h"

namespace Platform {

class World;

// Draws the 3D scene of a world: every enabled MeshRenderer on an active
// object, lit by the first active DirectionalLight, seen by the first active
// Camera. A scene without a camera is seen from a default view that frames
// its objects as they were when the camera went missing (logged once).
// Objects whose bounds lie outside the view are left out before anything
// goes to the GL. Built-in meshes are batched per kind and level of detail
// (the coarsest whose outline stays within a pixel at the object's size on
// screen), opaque and see-through apart, each batch one instanced call;
// custom meshes are uploaded once per change and drawn one call each. Blob
// shadows go on after the opaque pass. Particle effects' pieces are
// see-through boxes, in the box batch. With anti-aliasing the scene is drawn
// into a multisampled framebuffer and resolved onto the window's.
// Needs a current GL 3.3 core context for its whole life.
class SceneRenderer {
 public:
  // defaultViewYaw [degrees]: the compass heading the default view looks along.
  explicit SceneRenderer(float defaultViewYaw);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears and draws into the window's framebuffer of that size [px], with
  // samples a pixel (0, off; at most what the driver offers). Returns the
  // view drawn.
  CameraView Render(const World& world, int width, int height, int samples);
  // What the last Render sent to the GL.
  const DrawStats& stats() const { return _stats; }
  // The samples a pixel the last Render drew with (0: no anti-aliasing).
  int samples() const { return _samples; }

 private:
  struct CustomMesh {
    Ref<const MeshRenderer> owner;  // the entry is dropped once the renderer is gone
    std::uint64_t version = 0;
    std::unique_ptr<GpuMesh> mesh;
  };
  // One level of detail of a built-in kind, with its instances of the frame.
  struct Batch {
    std::unique_ptr<GpuMesh> mesh;  // null for levels the kind does not have
    std::vector<MeshInstance> opaque;
    std::vector<MeshInstance> seeThrough;
  };
  static constexpr std::size_t kBuiltInKinds = static_cast<std::size_t>(MeshRenderer::Mesh::Custom);
  static constexpr std::size_t kLevels = PrimitiveMeshes::kDetailLevels;

  CameraView ViewOf(const World& world, Vector2 screenSize);
  void Collect(const World& world, const ViewFrustum& frustum);
  Batch& BatchOf(const MeshRenderer& renderer, const ViewFrustum& frustum);
  void AddShadow(const World& world, const MeshRenderer& renderer, const ViewFrustum& frustum);
  GpuMesh& CustomMeshOf(const MeshRenderer& renderer);
  void DropStaleCustomMeshes();

  float _defaultViewYaw;
  std::optional<Bounds> _framed;  // what the default view frames, while the scene has no camera
  ShaderProgram _lit;
  std::array<std::array<Batch, kLevels>, kBuiltInKinds> _builtIn;  // by kind, then level
  BlobShadows _shadows;
  ParticleInstances _particles;
  MultisampleTarget _multisample;
  std::unordered_map<const MeshRenderer*, CustomMesh> _custom;
  DrawStats _stats;
  int _samples = 0;

  // Per frame, kept to reuse their memory.
  std::vector<const MeshRenderer*> _customRenderers;
  std::vector<MeshInstance> _single;
  std::vector<BlobShadows::Blob> _blobs;
  std::vector<PhysicsWorld::Candidate> _floorCandidates;
};

}  // namespace Platform
