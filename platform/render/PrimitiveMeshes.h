#pragma once

#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace Platform::PrimitiveMeshes {

// The unit mesh of a built-in kind (sizes in MeshRenderer.h), its triangles
// facing outwards. Custom has no built-in mesh: it gives an empty one.
MeshData Build(MeshRenderer::Mesh kind);

}  // namespace Platform::PrimitiveMeshes
