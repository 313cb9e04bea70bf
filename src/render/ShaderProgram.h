#pragma once
// A linked GLSL ES 3.00 program. Compile and link errors are logged with the
// program's name and leave the program empty (Valid() false), so a broken
// shader draws nothing instead of stopping the game.

#include <string>
#include <string_view>

namespace pinloop::render {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  bool Valid() const { return mProgram != 0; }
  void Use() const;
  // -1 for a uniform the program does not have (GL ignores it then).
  int Uniform(const char* name) const;

 private:
  unsigned mProgram = 0;
};

}  // namespace pinloop::render
