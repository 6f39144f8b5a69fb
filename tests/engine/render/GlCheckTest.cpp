/*
 * Runs hasExtension over a table of space-separated lists, checking that a name is found only as a
 * whole word and that a null or empty list holds none.
 */
#include <gtest/gtest.h>

#include "engine/render/GlCheck.h"

namespace {

struct ExtensionCase {
    const char* list;
    const char* name;
    bool found;
};

// Driver lists are plain text; a longer name that starts with the one asked for must not count.
constexpr ExtensionCase kExtensionCases[] = {
    {nullptr, "GL_OES_packed_depth_stencil", false},
    {"", "GL_OES_packed_depth_stencil", false},
    {"GL_OES_packed_depth_stencil", "GL_OES_packed_depth_stencil", true},
    {"GL_A GL_OES_packed_depth_stencil GL_B", "GL_OES_packed_depth_stencil", true},
    {"GL_A GL_OES_packed_depth_stencil", "GL_OES_packed_depth_stencil", true},
    {"GL_OES_packed_depth_stencil_x GL_B", "GL_OES_packed_depth_stencil", false},
    {"XGL_OES_packed_depth_stencil", "GL_OES_packed_depth_stencil", false},
    {"EGL_KHR_no_config_context_x EGL_KHR_no_config_context", "EGL_KHR_no_config_context", true},
};

// The last row puts a longer name before the exact one, so a search that gives up after its first
// partial hit fails there.
TEST(GlExtensions, AreFoundAsWholeWordsOnly) {
    for (const ExtensionCase& c : kExtensionCases)
        EXPECT_EQ(easel::gl::hasExtension(c.list, c.name), c.found)
            << "\"" << (c.list != nullptr ? c.list : "(null)") << "\" / " << c.name;
}

}  // namespace
