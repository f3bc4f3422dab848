// Shader programs report what the driver said, so a broken shader is one
// clear log line instead of a black screen.
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "engine/render/gl/GlProgram.h"

namespace {

constexpr const char* kVertex = "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }";
constexpr const char* kFragment = "out vec4 c; void main() { c = vec4(1.0); }";

TEST(GlProgram, CompileAndLinkErrorsCarryTheStageAndTheDriversLog) {
    tw::test::GlTestContext gl(16, 16);
    if (!gl.ok()) GTEST_SKIP() << gl.error();
    EXPECT_NE(tw::render::gl::Program("good", kVertex, kFragment).id(), 0u);
    struct Case {
        const char* vertex;
        const char* fragment;
        const char* mentions;
    } cases[] = {
        {"void main() { gl_Position = nope; }", kFragment, "sample vertex shader"},
        {kVertex, "out vec4 c; void main() { c = vec3(1.0); }", "sample fragment shader"},
        // Links only when the vertex stage writes what the fragment stage reads.
        {"void main() { gl_Position = vec4(0.0); }\nvoid main() {}", kFragment, "sample vertex shader"},
        {kVertex, "out vec4 c; void helper(); void main() { helper(); c = vec4(1.0); }", "sample program"},
    };
    for (const Case& c : cases) {
        try {
            tw::render::gl::Program p("sample", c.vertex, c.fragment);
            ADD_FAILURE() << "built: " << c.mentions;
        } catch (const tw::render::gl::GlError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
            EXPECT_GT(what.size(), std::string(c.mentions).size() + 4) << "no driver log: " << what;
        }
    }
}

}  // namespace
