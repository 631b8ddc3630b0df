#pragma once

#include <cstdint>

namespace Platform {

// What a pass sent to the GL: draw calls, and the triangles those calls
// submitted (every instance counted), before the GL clips any of them.
struct DrawStats {
  int drawCalls = 0;
  std::int64_t triangles = 0;

  DrawStats& operator+=(const DrawStats& other) {
    drawCalls += other.drawCalls;
    triangles += other.triangles;
    return *this;
  }
};

}  // namespace Platform
