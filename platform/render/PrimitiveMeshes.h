#pragma once

#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"

namespace Platform::PrimitiveMeshes {

// Levels of detail of the round kinds (cylinder, sphere, capsule, cone):
// 0 is the finest (24 segments around, 16 rings), 1 and 2 are coarser
// (12 × 8, 8 × 6). Box and Quad have one level only.
inline constexpr int kDetailLevels = 3;
// [px] how far a level's outline may stray from the true circle on screen
// before the finer level is drawn: below a pixel, faceting does not show.
inline constexpr float kMostOutlineError = 0.75f;

// The levels kind has: kDetailLevels for the round kinds, 1 for the others.
int DetailLevels(MeshRenderer::Mesh kind);
// The unit mesh of a built-in kind (sizes in MeshRenderer.h) at a level of
// detail (clamped to the kind's levels), its triangles facing outwards.
// Custom has no built-in mesh: it gives an empty one.
MeshData Build(MeshRenderer::Mesh kind, int level = 0);
// [px] the farthest a level's outline strays from a circle of screenRadius px.
float OutlineError(int level, float screenRadius);
// The coarsest level of kind whose outline strays at most kMostOutlineError
// from a round shape of screenRadius [px] on screen.
int LevelFor(MeshRenderer::Mesh kind, float screenRadius);

}  // namespace Platform::PrimitiveMeshes
