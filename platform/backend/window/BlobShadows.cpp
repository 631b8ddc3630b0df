/*
 * Draws the blobs as instances of one shared square, laid flat in the xz plane and shaded into a
 * disc by the fragment shader. The constructor records both buffers and their layout in a vertex
 * array. Draw uploads the blobs, sets the blend and depth state, issues one call and then sets
 * that state to fixed values, not to what it found.
 */
#include "platform/backend/window/BlobShadows.h"

#include <cstddef>

namespace Platform {

namespace {

// A blob of radius 2 at (5, 0, 3) puts the corner (1, −1) at (7, 0, 1).
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterRadius;
layout(location = 2) in float aOpacity;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vOpacity;
void main() {
  vCorner = aCorner;
  vOpacity = aOpacity;
  vec3 world = aCenterRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aCenterRadius.w;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Full opacity holds up to 0.35 of the radius, is half at 0.675 and zero at the rim, so the
// square's corners, at distance 1.41, stay invisible.
const char* const kFragmentShader = R"(#version 330 core
in vec2 vCorner;
in float vOpacity;
out vec4 fragColor;
void main() {
  float fade = 1.0 - smoothstep(0.35, 1.0, length(vCorner));
  fragColor = vec4(0.05, 0.04, 0.08, vOpacity * fade);
}
)";

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

BlobShadows::BlobShadows() : _program("blob shadow", kVertexShader, kFragmentShader) {
  // Two triangles of the square −1 … 1, both facing up.
  const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_cornerBuffer);
  glGenBuffers(1, &_instanceBuffer);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glEnableVertexAttribArray(1);
  // Reads four floats from center on, so radius must stay directly behind it in Blob; the shader
  // gets it as w.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Blob), Offset(offsetof(Blob, center)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Blob), Offset(offsetof(Blob, opacity)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
}

BlobShadows::~BlobShadows() {
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteBuffers(1, &_cornerBuffer);
  glDeleteVertexArrays(1, &_vertexArray);
}

DrawStats BlobShadows::Draw(const std::vector<Blob>& blobs, const Matrix4& viewProjection) {
  if (blobs.empty()) return {};
  _program.Use();
  _program.Set("uViewProjection", viewProjection);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Overlapping shadows must not hide one another, so depth is tested but not written.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Pulled towards the camera so the floor under it never wins the depth test.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-2.0f, -2.0f);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blobs.size() * sizeof(Blob)), blobs.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(blobs.size()));
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return {1, 2 * static_cast<std::int64_t>(blobs.size())};
}

}  // namespace Platform
