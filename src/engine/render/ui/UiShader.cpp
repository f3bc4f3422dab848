/*
 * Builds the UI's two programs from one shared vertex stage and picks between them for each draw.
 * Build needs a current context and must succeed before Use, which binds a program and sets its
 * screen size, because uniforms belong to the program and not to the context.
 */
#include "engine/render/ui/UiShader.h"

#include <string>

#include "platform/Log.h"

namespace tw::render {

namespace {

// Maps pixels to clip space with y growing upwards: on an 800 by 600 screen, (400, 0) becomes (0,
// -1).
const char* kVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
// Flat: a quad is one colour, premultiplied here once rather than per pixel.
flat out vec4 vColor;
flat out float vMode;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    vMode = aMode;
}
)";

const char* kFragment = R"(in vec2 vUv;
flat in vec4 vColor;
flat in float vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    // Premultiplied throughout: sprites are stored so, the tint is made so
    // by the vertex stage. One fetch a pixel from the batch's one texture, a
    // sprite or the glyph atlas.
    vec4 t = texture(uTexture, vUv);
    fragColor = vColor * (vMode < 0.5 ? t : vec4(t.r));
}
)";

// Plain rectangles, panels and full-screen flashes: nothing to sample.
const char* kPlainFragment = R"(flat in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

void UiShader::Build() {
    try {
        program_ = gl::Program("UI", kVertex, kFragment);
        plain_ = gl::Program("UI plain", kVertex, kPlainFragment);
    } catch (const gl::GlError& e) {
        // If the second program fails, the first is already built, so ok() checks both ids.
        Log::Error(std::string("UI pass off: ") + e.what());
        return;
    }
    program_.Use();
    screen_ = program_.Uniform("uScreen");
    // glUniform1i writes to the bound program, hence Use above; the value stays with the program,
    // so it is set once.
    glUniform1i(program_.Uniform("uTexture"), 0);
    plainScreen_ = plain_.Uniform("uScreen");
    glUseProgram(0);
}

void UiShader::Use(float width, float height, bool plain) const {
    (plain ? plain_ : program_).Use();
    glUniform2f(plain ? plainScreen_ : screen_, width, height);
}

}  // namespace tw::render
