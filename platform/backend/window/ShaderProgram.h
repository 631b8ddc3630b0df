#pragma once

#include <GL/glew.h>

#include "platform/math/Math.h"

namespace Platform {

// A linked GLSL program. Needs a current GL context for its whole life.
class ShaderProgram {
 public:
  // Compiles and links; throws std::runtime_error with the driver's log.
  ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const { glUseProgram(_program); }
  // Setters for the program in use; unknown names (optimised out) are ignored.
  void Set(const char* uniform, const Matrix4& value) const;
  void Set(const char* uniform, Vector3 value) const;

 private:
  GLuint _program = 0;
};

}  // namespace Platform
