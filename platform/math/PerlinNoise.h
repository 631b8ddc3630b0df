#pragma once

namespace Platform::Math {

// Smooth two-dimensional gradient noise in 0 … 1 (about 0.5 on average), the
// same on every machine: equal inputs give equal outputs, nearby inputs give
// nearby outputs, and whole-number points give exactly 0.5.
float PerlinNoise(float x, float y);

}  // namespace Platform::Math
