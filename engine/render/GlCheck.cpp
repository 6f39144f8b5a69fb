/*
 * Drains GL's queue of pending errors into the log, and finds whole names in extension lists.
 */
#include "engine/render/GlCheck.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Log.h"

namespace easel::gl {

bool logErrors(const char* where) {
    bool clean = true;
    // Bounded: a lost context can report errors for ever.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        Log::error("GL error 0x%04x after %s", static_cast<unsigned>(error), where);
        clean = false;
    }
    return clean;
}

bool hasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const std::size_t length = std::strlen(name);
    // A partial match does not end the search: looking for "GL_a" in "GL_a_b GL_a" rejects the
    // first hit at its underscore and accepts the second.
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + length, name)) {
        const bool startOk = at == list || at[-1] == ' ';
        const bool endOk = at[length] == '\0' || at[length] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

}  // namespace easel::gl
