#include "engine/render/ui/UiShader.h"

#include <string>

#include "platform/Log.h"

namespace tw::render {

namespace {

const char* kVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out float vMode;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
}
)";

const char* kFragment = R"(in vec2 vUv;
in vec4 vColor;
flat in float vMode;
uniform sampler2D uSprite;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    // Premultiplied throughout: sprites are stored so, the tint is made so
    // here. A real branch: a quad samples one texture, not both.
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vMode > 1.5) {
        fragColor = tint;  // a plain rectangle: nothing to sample
    } else if (vMode < 0.5) {
        fragColor = texture(uSprite, vUv) * tint;
    } else {
        fragColor = tint * texture(uAtlas, vUv).r;
    }
}
)";

}  // namespace

void UiShader::Build() {
    try {
        program_ = gl::Program("UI", kVertex, kFragment);
    } catch (const gl::GlError& e) {
        Log::Error(std::string("UI pass off: ") + e.what());
        return;
    }
    program_.Use();
    screen_ = program_.Uniform("uScreen");
    glUniform1i(program_.Uniform("uSprite"), 0);
    glUniform1i(program_.Uniform("uAtlas"), 1);
    glUseProgram(0);
}

void UiShader::Use(float width, float height) const {
    program_.Use();
    glUniform2f(screen_, width, height);
}

}  // namespace tw::render
