/*
 * Draws a world's meshes, shadows and particles in one pass over the GL per frame. Render binds
 * the target, settles the view, then has Collect sort what may be seen into per-frame lists, and
 * draws from those: opaque meshes, blob shadows, see-through meshes, and last the resolve onto the
 * window. The lists are emptied and refilled by Collect, so nothing drawn from them outlives the
 * frame. Meshes on the GPU do persist: built-in ones from the constructor on, custom ones in a
 * cache keyed by renderer.
 */
#include "platform/backend/window/SceneRenderer.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"

namespace Platform {

namespace {

// The model matrix and colour are per instance. A mat4 attribute takes four locations, 2 to 5,
// which is why the colour sits at 6. The normal leaves here unnormalised; the fragment shader does
// that after interpolation.
const char* const kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat3 linear = mat3(aModel);
  // The inverse transpose of rotation × scale, without inverting a matrix:
  // divide by the squared scale of each column, then apply the matrix.
  vec3 scaleSquared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vNormal = linear * (aNormal / max(scaleSquared, vec3(1e-8)));
  vColor = aColor;
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// uLightDirection points the way the light travels, hence the minus sign. Faces turned away get
// the ambient part alone, and alpha passes through for blending.
const char* const kLitFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
  fragColor = vec4(vColor.rgb * (uAmbient + uLightColor * diffuse), vColor.a);
}
)";

constexpr float kShadowProbeDepth = 30.0f;   // [units] how far below an object a floor is looked for
constexpr float kShadowLift = 0.01f;         // [units] above the floor
constexpr float kShadowFadeHeight = 8.0f;    // [units] above the floor the blob is faintest
constexpr float kShadowOpacity = 0.55f;

Vector4 ToVector(const Color& color) { return {color.r, color.g, color.b, color.a}; }
Vector3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }

template <class T>
const T* FirstEnabled(const World& world) {
  for (const T* candidate : world.FindObjectsOfType<T>()) {
    if (candidate->enabled()) return candidate;
  }
  return nullptr;
}

// Top of the highest solid static collider right below point, or 0 (the
// ground plane) when there is none. candidates is scratch memory.
float FloorBelow(const World& world, Vector3 point, std::vector<PhysicsWorld::Candidate>& candidates) {
  // A column 0.02 wide that ends at the point's own height, so the query leaves out what lies
  // wholly above.
  const Bounds column{{point.x - 0.01f, point.y - kShadowProbeDepth, point.z - 0.01f},
                      {point.x + 0.01f, point.y, point.z + 0.01f}};
  world.GetPhysics().QueryBounds(column, candidates);
  float floor = -1e30f;
  for (const PhysicsWorld::Candidate& candidate : candidates) {
    // Triggers are not solid, and a collider with a body can move, so neither counts as floor.
    if (candidate.trigger || candidate.body) continue;
    const float top = BoundsOf(candidate.shape).max.y;
    // The small tolerance accepts a floor level with the point despite rounding; a collider that
    // reaches higher is passed over.
    if (top <= point.y + 1e-3f) floor = std::max(floor, top);
  }
  // The huge negative start value marks that nothing was found. A point below the ground plane,
  // say at -2, then gets -2 rather than 0, so the floor is not above it.
  return floor > -1e29f ? floor : std::min(0.0f, point.y);
}

}  // namespace

SceneRenderer::SceneRenderer(float defaultViewYaw)
    : _defaultViewYaw(defaultViewYaw), _lit("lit mesh", kLitVertexShader, kLitFragmentShader) {
  for (std::size_t kind = 0; kind < kBuiltInKinds; ++kind) {
    const auto mesh = static_cast<MeshRenderer::Mesh>(kind);
    // Levels a kind does not have keep a null mesh, which the draw loops test for.
    for (int level = 0; level < PrimitiveMeshes::DetailLevels(mesh); ++level) {
      _builtIn[kind][level].mesh = std::make_unique<GpuMesh>(PrimitiveMeshes::Build(mesh, level));
    }
  }
}

SceneRenderer::~SceneRenderer() = default;

CameraView SceneRenderer::ViewOf(const World& world, Vector2 screenSize) {
  if (const Camera* camera = FirstEnabled<Camera>(world)) {
    // Forgetting the frame here means that a camera lost again later frames the scene as it is by
    // then.
    _framed.reset();
    return camera->ViewFor(screenSize);
  }
  if (!_framed) {
    std::optional<Bounds> bounds;
    for (const MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
      bounds = bounds ? bounds->Union(renderer->worldBounds()) : renderer->worldBounds();
    }
    const std::vector<GameObject*> objects = world.Objects();
    // Without a renderer the objects' positions are framed instead, each as bounds of no size;
    // with no objects either, default bounds are used.
    if (!bounds) {
      for (const GameObject* object : objects) {
        const Vector3 at = object->transform().position();
        bounds = bounds ? bounds->Union({at, at}) : Bounds{at, at};
      }
    }
    _framed = bounds.value_or(Bounds{});
    Log::Info("The scene has no camera: a default view frames its " + std::to_string(objects.size()) + " objects");
  }
  // The bounds are kept but the view is worked out anew per call, so it follows a resized window.
  return Camera::Framing(*_framed, screenSize, _defaultViewYaw);
}

CameraView SceneRenderer::Render(const World& world, int width, int height, int samples) {
  _stats = {};
  // Comes before the viewport and the clear, which must act on the framebuffer that the scene is
  // drawn into.
  _samples = _multisample.Bind(width, height, samples);
  glViewport(0, 0, width, height);
  const CameraView view = ViewOf(world, {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))});
  glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DropStaleCustomMeshes();
  // A window without area still gets its view returned, but nothing is collected and the stats
  // stay at zero.
  if (width <= 0 || height <= 0) return view;

  const ViewFrustum frustum(view);
  Collect(world, frustum);
  const Matrix4 viewProjection = view.ViewProjection();
  const DirectionalLight* light = FirstEnabled<DirectionalLight>(world);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Left-handed space seen through a left-handed projection: fronts run clockwise on screen.
  glFrontFace(GL_CW);

  _lit.Use();
  _lit.Set("uViewProjection", viewProjection);
  // Without a light the defaults add up to 0.6 + 0.4 = 1, so a face turned straight to the light
  // shows its plain colour.
  _lit.Set("uLightDirection", light ? light->direction() : glm::normalize(Vector3(0.3f, -1.0f, 0.5f)));
  _lit.Set("uLightColor", light ? Rgb(light->color) * std::max(light->intensity, 0.0f) : Vector3(0.6f));
  _lit.Set("uAmbient", light ? Rgb(light->ambient) : Vector3(0.4f));
  for (auto& levels : _builtIn) {
    for (Batch& batch : levels) {
      if (batch.mesh) _stats += batch.mesh->Draw(batch.opaque);
    }
  }
  for (const MeshRenderer* renderer : _customRenderers) {
    // The same limit as in Collect and in the see-through loop below, so a custom mesh is drawn in
    // exactly one of the two passes.
    if (renderer->color.a < 0.999f) continue;
    _single.assign(1, {renderer->transform().localToWorldMatrix(), ToVector(renderer->color)});
    _stats += CustomMeshOf(*renderer).Draw(_single);
  }

  // After the opaque meshes, whose depth the shadows need to be tested against, and before the
  // see-through ones, which blend over them.
  _stats += _shadows.Draw(_blobs, viewProjection);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still hidden by opaque ones but write no depth, so a near one drawn
  // first does not cut out another behind it.
  glDepthMask(GL_FALSE);
  // The shadow pass may have left another program in use. The uniforms set above belong to this
  // program and still hold.
  _lit.Use();
  for (auto& levels : _builtIn) {
    for (Batch& batch : levels) {
      if (batch.mesh) _stats += batch.mesh->Draw(batch.seeThrough);
    }
  }
  for (const MeshRenderer* renderer : _customRenderers) {
    if (renderer->color.a >= 0.999f) continue;
    _single.assign(1, {renderer->transform().localToWorldMatrix(), ToVector(renderer->color)});
    _stats += CustomMeshOf(*renderer).Draw(_single);
  }
  // Must be back on before the next frame: glClear leaves the depth buffer untouched while depth
  // writes are off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  _multisample.Resolve();
  return view;
}

void SceneRenderer::Collect(const World& world, const ViewFrustum& frustum) {
  for (auto& levels : _builtIn) {
    for (Batch& batch : levels) {
      batch.opaque.clear();
      batch.seeThrough.clear();
    }
  }
  _customRenderers.clear();
  _blobs.clear();
  for (const MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->enabled() || renderer->color.a <= 0.0f) continue;
    // Comes before the view test, because an object above the picture can still throw a shadow
    // into it.
    if (renderer->castShadow) AddShadow(world, *renderer, frustum);
    if (!frustum.MayShow(renderer->worldBounds())) continue;
    if (renderer->mesh == MeshRenderer::Mesh::Custom) {
      if (!renderer->customMesh().indices.empty()) _customRenderers.push_back(renderer);
      continue;
    }
    // Keeps a value outside the built-in kinds from indexing past the end of _builtIn.
    if (static_cast<std::size_t>(renderer->mesh) >= kBuiltInKinds) continue;
    Batch& batch = BatchOf(*renderer, frustum);
    (renderer->color.a < 0.999f ? batch.seeThrough : batch.opaque)
        .push_back({renderer->transform().localToWorldMatrix(), ToVector(renderer->color)});
  }
  // Has to follow the clearing above, since the pieces are appended to the same list as
  // see-through boxes.
  _particles.Collect(world, _builtIn[static_cast<std::size_t>(MeshRenderer::Mesh::Box)][0].seeThrough);
}

SceneRenderer::Batch& SceneRenderer::BatchOf(const MeshRenderer& renderer, const ViewFrustum& frustum) {
  auto& levels = _builtIn[static_cast<std::size_t>(renderer.mesh)];
  if (PrimitiveMeshes::DetailLevels(renderer.mesh) == 1) return levels[0];
  // The round kinds are round about their y axis (a sphere about every axis):
  // the radius of that circle decides how many segments its outline needs.
  const Matrix4& toWorld = renderer.transform().localToWorldMatrix();
  // The length of a matrix column is the scale along that axis. For lengths 2, 5 and 3 a cylinder
  // takes 3 and a sphere 5; half of it is the radius.
  float scale = std::max(glm::length(Vector3(toWorld[0])), glm::length(Vector3(toWorld[2])));
  if (renderer.mesh == MeshRenderer::Mesh::Sphere) scale = std::max(scale, glm::length(Vector3(toWorld[1])));
  const float screenRadius = frustum.ScreenRadius(Vector3(toWorld[3]), 0.5f * scale);
  return levels[PrimitiveMeshes::LevelFor(renderer.mesh, screenRadius)];
}

void SceneRenderer::AddShadow(const World& world, const MeshRenderer& renderer, const ViewFrustum& frustum) {
  const Transform& transform = renderer.transform();
  const Vector3 position = transform.position();
  // A mirrored object has a negative scale, which would otherwise give a negative radius.
  const Vector3 scale = glm::abs(transform.lossyScale());
  const float radius = 0.65f * std::max(scale.x, scale.z);
  // The blob lies somewhere in the column below the object: out of view, it is not looked for.
  const Bounds column{{position.x - radius, position.y - kShadowProbeDepth, position.z - radius},
                      {position.x + radius, position.y, position.z + radius}};
  if (!frustum.MayShow(column)) return;
  const float floor = FloorBelow(world, position, _floorCandidates);
  const float height = std::max(position.y - floor, 0.0f);
  // On the floor the opacity is 0.55, at 4 units 0.275. The clamp at 0.8 is reached at 6.4 units,
  // and from there up it stays at 0.11.
  const float nearness = 1.0f - std::clamp(height / kShadowFadeHeight, 0.0f, 0.8f);
  _blobs.push_back({{position.x, floor + kShadowLift, position.z}, radius, kShadowOpacity * nearness});
}

GpuMesh& SceneRenderer::CustomMeshOf(const MeshRenderer& renderer) {
  // Makes an empty entry on first sight of a renderer; its null mesh then leads to the upload
  // below. A changed version uploads again and frees the former mesh.
  CustomMesh& entry = _custom[&renderer];
  // A dead owner at this address means a new renderer took the old one's memory.
  if (!entry.mesh || entry.owner.Get() != &renderer || entry.version != renderer.customMeshVersion()) {
    entry.owner = Ref<const MeshRenderer>(&renderer);
    entry.version = renderer.customMeshVersion();
    entry.mesh = std::make_unique<GpuMesh>(renderer.customMesh());
  }
  return *entry.mesh;
}

void SceneRenderer::DropStaleCustomMeshes() {
  // The key may point to a renderer that is gone, so the owner reference is asked and the key is
  // not followed. Erasing an entry frees its GPU mesh too.
  std::erase_if(_custom, [](const auto& item) { return !item.second.owner; });
}

}  // namespace Platform
