/*
 * Moves the vertices of a bound mesh with its bones, blending two bones per vertex. Bind checks
 * its input and records, for each bone, a matrix from this object's space to bone space;
 * LateUpdate asks PosesChanged whether a pose differs and, if so, calls Skin. Skin starts from the
 * stored bind mesh each time, so rounding errors do not pile up from frame to frame. The bones
 * list has to be filled before Bind, which checks the weights against it.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <stdexcept>
#include <string>

#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<SkinnedMeshRenderer, MeshRenderer> registration("SkinnedMeshRenderer");
}  // namespace

void SkinnedMeshRenderer::Describe(ComponentFields<SkinnedMeshRenderer>& fields) {
  fields.Field("bones", &SkinnedMeshRenderer::bones);
}

void SkinnedMeshRenderer::Bind(MeshData bindMesh, std::vector<BoneWeight> weights) {
  if (weights.size() != bindMesh.vertices.size()) {
    throw std::invalid_argument("skinned mesh: " + std::to_string(weights.size()) + " weights for " +
                                std::to_string(bindMesh.vertices.size()) + " vertices");
  }
  const auto checkBone = [this](std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= bones.size()) {
      throw std::invalid_argument("skinned mesh: bone " + std::to_string(index) + " beyond " +
                                  std::to_string(bones.size()) + " bones");
    }
  };
  // Both indices are checked even where a weight is 0, because Skin looks up both matrices
  // regardless.
  for (const BoneWeight& weight : weights) {
    checkBone(weight.boneIndex0);
    checkBone(weight.boneIndex1);
  }
  std::vector<Matrix4> bindPoses;
  for (std::size_t b = 0; b < bones.size(); ++b) {
    const Transform* bone = bones[b].Get();
    if (!bone) throw std::invalid_argument("skinned mesh: bones[" + std::to_string(b) + "] is not set");
    bindPoses.push_back(bone->worldToLocalMatrix() * transform().localToWorldMatrix());
  }
  // Validates the mesh and fills in missing normals.
  SetCustomMesh(std::move(bindMesh.vertices), std::move(bindMesh.normals), std::move(bindMesh.indices));
  // Taken back from customMesh so that the stored copy has the filled-in normals, which Skin reads
  // for each vertex. The binding's own members change only from here on, so a throw above leaves
  // them as they were.
  _bindMesh = customMesh();
  _weights = std::move(weights);
  _bindPoses = std::move(bindPoses);
  // An empty list differs from the size PosesChanged expects, so the next LateUpdate skins.
  _skinnedVersions.clear();
}

void SkinnedMeshRenderer::Skin() {
  if (_bindPoses.empty()) return;
  // Each bone's move since Bind, in this object's current space.
  const Matrix4 worldToHere = transform().worldToLocalMatrix();
  std::vector<Matrix4> moves(_bindPoses.size());
  for (std::size_t b = 0; b < moves.size(); ++b) {
    const Transform* bone = b < bones.size() ? bones[b].Get() : nullptr;
    // Read right to left: bind space to bone space, to world, to this object's space. With the
    // object at the origin and a bone moved from x = 2 to x = 5, a vertex bound at x = 2 is at 0
    // in bone space and comes out at 5. The identity leaves a missing bone's vertices at their
    // bind positions.
    moves[b] = bone ? worldToHere * bone->localToWorldMatrix() * _bindPoses[b] : Matrix4(1.0f);
  }
  std::vector<Vector3> vertices(_bindMesh.vertices.size());
  std::vector<Vector3> normals(_bindMesh.vertices.size());
  for (std::size_t v = 0; v < vertices.size(); ++v) {
    const BoneWeight& weight = _weights[v];
    const Matrix4& a = moves[static_cast<std::size_t>(weight.boneIndex0)];
    const Matrix4& b = moves[static_cast<std::size_t>(weight.boneIndex1)];
    const Vector4 point(_bindMesh.vertices[v], 1.0f);
    // The fourth component 0 keeps the matrices' translation out of normals; points use 1 to
    // receive it.
    const Vector4 normal(_bindMesh.normals[v], 0.0f);
    vertices[v] = Vector3(a * point) * weight.weight0 + Vector3(b * point) * weight.weight1;
    normals[v] = Math::NormalizedOrZero(Vector3(a * normal) * weight.weight0 + Vector3(b * normal) * weight.weight1);
  }
  SetCustomMesh(std::move(vertices), std::move(normals), _bindMesh.indices);
}

// Compares and records in one go, so a second call without movement returns false. Each slot is
// noted even after a change is found; stopping early would leave old versions behind and cause
// another skinning next frame.
bool SkinnedMeshRenderer::PosesChanged() {
  bool changed = _skinnedVersions.size() != bones.size() + 1;
  _skinnedVersions.resize(bones.size() + 1, 0);
  const auto note = [&](std::size_t slot, std::uint64_t version) {
    if (_skinnedVersions[slot] != version) changed = true;
    _skinnedVersions[slot] = version;
  };
  for (std::size_t b = 0; b < bones.size(); ++b) note(b, bones[b] ? bones[b]->worldVersion() : 0);
  note(bones.size(), transform().worldVersion());
  return changed;
}

void SkinnedMeshRenderer::LateUpdate() {
  if (PosesChanged()) Skin();
}

}  // namespace Platform
