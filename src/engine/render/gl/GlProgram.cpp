/*
 * Turns GLSL text into a linked program and drains GL's error queue into the log. The constructor
 * compiles both stages, links them, and deletes what it has made before it throws, so a failure
 * leaves no GL objects behind. A GL context must be current, also when a program is destroyed.
 */
#include "engine/render/gl/GlProgram.h"

#include <cstdio>
#include <vector>

#include "platform/Log.h"

namespace tw::render::gl {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 without a log; one zeroed char then
    // still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    const std::string source = "#version 330 core\n" + std::string(body);
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw GlError(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                      " shader: " + log);
    }
    return shader;
}

}  // namespace

Program::Program(std::string_view name, std::string_view vertex, std::string_view fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
    } catch (...) {
        // The vertex shader is a bare id that no destructor frees, so it is deleted here before
        // the error travels on.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it; GL keeps it until the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(id_, true);
        glDeleteProgram(id_);
        id_ = 0;
        throw GlError(std::string(name) + " program: " + log);
    }
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

Program& Program::operator=(Program&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

bool CheckErrors(std::string_view where) {
    bool any = false;
    // Each glGetError call returns and clears one flag, and several can be pending, hence the
    // loop.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Log::Error("GL error 0x" + [&] {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04x", e);
            return std::string(buf);
        }() + " in " + std::string(where));
        any = true;
    }
    return any;
}

}  // namespace tw::render::gl
