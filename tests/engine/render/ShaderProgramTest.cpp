// Shader files that are missing or do not compile are logged with their names and leave the program
// invalid (so nothing draws) instead of crashing.

#include "engine/render/ShaderProgram.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace easel::test {
namespace {

// A minimal pair that compiles and links. Each failing case below swaps out just one half of it,
// so the log must name the half that broke.
constexpr const char* kVertex =
    "attribute vec2 aPosition; void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }";
constexpr const char* kFragment = "precision mediump float; void main() { gl_FragColor = vec4(1.0); }";

using ShaderProgramTest = RenderTest;

TEST_F(ShaderProgramTest, BrokenSourcesAreLoggedWithTheirFileNames) {
    // The vertex typo is a missing semicolon, the fragment typo an undeclared name.
    const struct {
        const char* name;
        const char* vertex;
        const char* fragment;
        bool valid;
        const char* logged;
    } cases[] = {
        {"both good", kVertex, kFragment, true, ""},
        {"vertex typo", "void main() { gl_Position = vec4(0.0) }", kFragment, false, "bad.vert"},
        {"fragment typo", kVertex, "void main() { gl_FragColor = nope; }", false, "bad.frag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so a file name logged by an earlier case can't satisfy
        // this one.
        LogCapture logs;
        ShaderProgram program;
        // The sources are passed as text; the file names are labels for the log, even in the case
        // that builds.
        EXPECT_EQ(program.build(c.vertex, "bad.vert", c.fragment, "bad.frag", {{0, "aPosition"}}), c.valid);
        EXPECT_EQ(program.isValid(), c.valid);
        if (!c.valid) {
            EXPECT_TRUE(logs.contains(c.logged)) << "the log should name " << c.logged;
        }
        // Called after failed builds as well, so release must cope with an invalid program.
        program.release();
    }
}

TEST_F(ShaderProgramTest, MissingFilesAreNamed) {
    LogCapture logs;
    ShaderProgram program;
    // Only the vertex path is missing, since the fragment name is one the renderer supplies.
    EXPECT_FALSE(program.load("shaders/none.vert", Renderer::kFragmentShader, {}));
    EXPECT_TRUE(logs.contains("shaders/none.vert"));
}

}  // namespace
}  // namespace easel::test
