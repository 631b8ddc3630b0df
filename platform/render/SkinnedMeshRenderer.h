#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace Platform {

// A MeshRenderer whose mesh follows bones: each vertex of the bind mesh is
// tied to up to two bone transforms, and after the frame's updates the drawn
// (custom) mesh is the bind mesh carried along with how each bone has moved
// since Bind. Deformed on the CPU whenever a bone or the object has moved:
// meant for small meshes such as guide arrows and ribbons.
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  // The bones of one vertex and their shares; the weights should add up to 1.
  struct BoneWeight {
    std::int32_t boneIndex0 = 0;
    std::int32_t boneIndex1 = 0;
    float weight0 = 1.0f;
    float weight1 = 0.0f;
  };

  std::vector<Ref<Transform>> bones;

  // Binds bindMesh (in this object's space; normals may be empty, see
  // SetCustomMesh) to the bones as they stand now, one weight per vertex, and
  // shows it. Throws std::invalid_argument, keeping the old binding, for a
  // broken mesh, a weight count other than the vertex count, a bone index
  // outside bones or an unset bone.
  void Bind(MeshData bindMesh, std::vector<BoneWeight> weights);
  // Deforms the mesh to the bones' current poses now. A bone that is gone
  // stays where it was bound.
  void Skin();

  void LateUpdate() override;

  static void Describe(ComponentFields<SkinnedMeshRenderer>& fields);

 private:
  bool PosesChanged();

  MeshData _bindMesh;
  std::vector<BoneWeight> _weights;
  std::vector<Matrix4> _bindPoses;             // this object's space at Bind → bone space
  std::vector<std::uint64_t> _skinnedVersions;  // world versions of the bones, then this object, at the last Skin
};

}  // namespace Platform
