#include "engine/render/ui/UiShader.h"

#include <string>

#include "platform/Log.h"

namespace tw::render {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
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

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in float vMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    // Premultiplied throughout: sprites are stored so, the tint is made so
    // here. One texture a batch, a sprite or the glyph atlas, and one fetch
    // a pixel: a software renderer runs both sides of a branch.
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    vec4 t = texture(uTexture, vUv);
    fragColor = tint * (vMode < 0.5 ? t : vec4(t.r));
}
)";

// Plain colour: rectangles, panels and full-screen flashes fetch nothing.
const char* kSolidFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb * vColor.a, vColor.a); }
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("UI shader did not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

UiShader::~UiShader() {
    if (program_) glDeleteProgram(program_);
    if (solid_) glDeleteProgram(solid_);
}

GLuint UiShader::Link(const char* fragment) {
    GLuint program = 0;
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (vs && fs) {
        GLuint p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (ok) {
            program = p;
        } else {
            char log[1024] = {};
            glGetProgramInfoLog(p, sizeof log, nullptr, log);
            Log::Error(std::string("UI shader did not link: ") + log);
            glDeleteProgram(p);
        }
    }
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

void UiShader::Build() {
    program_ = Link(kFragment);
    solid_ = Link(kSolidFragment);
    if (!program_ || !solid_) {
        if (program_) glDeleteProgram(program_);
        if (solid_) glDeleteProgram(solid_);
        program_ = solid_ = 0;
        return;
    }
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glUseProgram(0);
}

void UiShader::Use(float width, float height, bool solid) const {
    const GLuint p = solid ? solid_ : program_;
    glUseProgram(p);
    glUniform2f(glGetUniformLocation(p, "uScreen"), width, height);
}

}  // namespace tw::render
