/*
 * Compiles a vertex and a fragment shader and links them into one GL program that the object owns.
 * Build has to succeed before Use can select a program or Uniform can find a location, and
 * building again replaces the earlier program. The GL calls, the destructor's included, need a
 * current context.
 */
#include "render/ShaderProgram.h"

#include <string>

#include "engine/Log.h"
#include "render/Gl.h"

namespace pinloop::render {

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing null, which GL writes into the buffer too. One byte is
  // kept even when there is no log.
  std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (program) glGetProgramInfoLog(object, length, nullptr, log.data());
  else glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(std::string_view name, GLenum kind, std::string_view source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    engine::Log::Error("Shader " + std::string(name) + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                       " does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (mProgram != 0) glDeleteProgram(mProgram);
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  // The old program goes first, so a failed rebuild leaves the object empty rather than on its
  // former shaders.
  if (mProgram != 0) {
    glDeleteProgram(mProgram);
    mProgram = 0;
  }
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so one Build logs the errors of both.
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // GL only marks the shaders here and frees them when the program they are attached to is
  // deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    engine::Log::Error("Shader " + std::string(name) + " does not link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  mProgram = program;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(mProgram); }

int ShaderProgram::Uniform(const char* name) const {
  return mProgram == 0 ? -1 : glGetUniformLocation(mProgram, name);
}

}  // namespace pinloop::render
