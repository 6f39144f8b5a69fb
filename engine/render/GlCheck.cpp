#include "engine/render/GlCheck.h"

#include <GLES2/gl2.h>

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

}  // namespace easel::gl
