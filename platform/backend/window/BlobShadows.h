#pragma once

#include <vector>

#include <GL/glew.h>

#include "platform/backend/window/DrawStats.h"
#include "platform/backend/window/ShaderProgram.h"
#include "platform/math/Math.h"

namespace Platform {

// Soft round shadows lying flat on the floor, all drawn in one instanced
// call: dark discs that fade towards their rim. Needs a current GL context
// for its whole life.
class BlobShadows {
 public:
  struct Blob {
    Vector3 center;  // on the floor [units]
    float radius;    // [units]
    float opacity;   // 0 … 1 at the centre
  };

  BlobShadows();
  ~BlobShadows();
  BlobShadows(const BlobShadows&) = delete;
  BlobShadows& operator=(const BlobShadows&) = delete;

  // Blends the blobs over what is drawn, depth-tested against it, writing no
  // depth. Returns what was sent: one call of two triangles a blob, or
  // nothing without blobs.
  DrawStats Draw(const std::vector<Blob>& blobs, const Matrix4& viewProjection);

 private:
  ShaderProgram _program;
  GLuint _vertexArray = 0;
  GLuint _cornerBuffer = 0;
  GLuint _instanceBuffer = 0;
};

}  // namespace Platform
