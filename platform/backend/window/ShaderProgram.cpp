/*
 * Builds one linked GL program from a vertex and a fragment source, and uploads uniform values to
 * it. The constructor compiles both stages, links them and lets go of the shader objects, so only
 * the program handle stays until the destructor. A failed compile or link deletes the GL objects
 * made so far before it throws, because C++ runs no destructor for an object whose constructor
 * threw.
 */
#include "platform/backend/window/ShaderProgram.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/gtc/type_ptr.hpp>

namespace Platform {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one character, so data() has room even when the driver reports no log.
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
  // Going through c_str cuts the terminating zero that GL counts in the length.
  return log.c_str();
}

GLuint Compile(const char* name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             ": " + log);
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = 0;
  try {
    fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vertex);
    throw;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vertex);
  glAttachShader(_program, fragment);
  glLinkProgram(_program);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(_program, true);
    glDeleteProgram(_program);
    throw std::runtime_error(std::string("shader ") + name + " (link): " + log);
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(_program); }

void ShaderProgram::Set(const char* uniform, const Matrix4& value) const {
  // GL_FALSE means no transpose: glm already stores matrices column by column, as GL reads them.
  glUniformMatrix4fv(glGetUniformLocation(_program, uniform), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* uniform, Vector3 value) const {
  glUniform3f(glGetUniformLocation(_program, uniform), value.x, value.y, value.z);
}

}  // namespace Platform
