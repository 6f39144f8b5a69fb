/*
 * Turns a vertex and a fragment source into one linked GL program. load reads both files and
 * passes the text to build, which compiles, binds the attribute locations, links, and stores the
 * id in program_ only on success. build releases the old program first, so a failed build leaves
 * the object invalid, while a file that load cannot read leaves the old program in place.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/GlCheck.h"

namespace easel {
namespace {

// GL has separate queries for shaders and programs, so isProgram must match the kind of object
// passed.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the closing NUL, so 1 means an empty log.
    if (length <= 1) return "(no message)";
    std::string text(static_cast<std::size_t>(length), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

// Returns 0 on failure with nothing left to free; otherwise the caller must delete the shader.
GLuint compile(GLenum type, const std::string& source, std::string_view name) {
    const GLuint shader = glCreateShader(type);
    if (shader == 0) {
        Log::error("could not create a shader for %.*s", static_cast<int>(name.size()), name.data());
        return 0;
    }
    const char* text = source.c_str();
    // A null length array makes GL read the source up to its NUL.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::error("shader %.*s does not compile: %s", static_cast<int>(name.size()), name.data(),
                   infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool ShaderProgram::load(std::string_view vertexFile, std::string_view fragmentFile,
                         const Attributes& attributes) {
    const std::optional<std::string> vertex = Files::instance().readText(vertexFile);
    const std::optional<std::string> fragment = Files::instance().readText(fragmentFile);
    for (const auto& [file, text] : {std::pair{vertexFile, &vertex}, std::pair{fragmentFile, &fragment}}) {
        // This tests whether the file was read, not whether it holds text: an empty file goes on
        // to the compiler.
        if (!*text) {
            Log::error("shader file not found: %.*s", static_cast<int>(file.size()), file.data());
            return false;
        }
    }
    return build(*vertex, vertexFile, *fragment, fragmentFile, attributes);
}

bool ShaderProgram::build(const std::string& vertexSource, std::string_view vertexName,
                          const std::string& fragmentSource, std::string_view fragmentName,
                          const Attributes& attributes) {
    release();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, vertexName);
    // The fragment shader is compiled only after the vertex shader succeeds, so a zero here covers
    // both failures and the branch below has at most the vertex shader to delete.
    const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, fragmentSource, fragmentName) : 0;
    if (fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Must come before the link: a location bound later has no effect until the program is linked
    // again.
    for (const auto& [location, name] : attributes) glBindAttribLocation(program, location, name);
    glLinkProgram(program);
    glDeleteShader(vertex);  // flagged; freed with the program
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::error("shaders %.*s + %.*s do not link: %s", static_cast<int>(vertexName.size()),
                   vertexName.data(), static_cast<int>(fragmentName.size()), fragmentName.data(),
                   infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    gl::check("shader build");
    return true;
}

void ShaderProgram::release() {
    if (program_ != 0) glDeleteProgram(program_);
    // Zero marks the object invalid and makes a second release do nothing.
    program_ = 0;
}

GLint ShaderProgram::uniform(const char* name) const {
    // GL ignores uniform writes to location -1, so callers can set a missing uniform without
    // testing for it.
    return program_ != 0 ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace easel
