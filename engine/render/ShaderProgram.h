#pragma once
// A GLSL ES program built from two shader files found through Files. Compile and link errors are
// logged with the file's name and the driver's message; the program then stays invalid and draws
// nothing. Needs a current GL context; release() before the context goes.

#include <GLES2/gl2.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace easel {

class ShaderProgram {
  public:
    using Attributes = std::vector<std::pair<GLuint, const char*>>;  // location, name

    ShaderProgram() = default;
    ~ShaderProgram() = default;  // GL objects are freed by release(), while the context lives
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool load(std::string_view vertexFile, std::string_view fragmentFile, const Attributes& attributes);
    // The same from sources; the names only label log lines.
    bool build(const std::string& vertexSource, std::string_view vertexName,
               const std::string& fragmentSource, std::string_view fragmentName,
               const Attributes& attributes);
    void release();

    bool isValid() const { return program_ != 0; }
    GLuint id() const { return program_; }
    // -1 when the program has no such uniform.
    GLint uniform(const char* name) const;

  private:
    GLuint program_ = 0;
};

}  // namespace easel
