#pragma once
// A linked shader program; compile and link errors are thrown with the
// driver's log, so the caller can log one line and draw without it.
#include <epoxy/gl.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace tw::render::gl {

struct GlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Program {
public:
    Program() = default;
    // `name` labels errors. Sources start after the "#version" line, which
    // is added here.
    Program(std::string_view name, std::string_view vertex, std::string_view fragment);
    ~Program();
    Program(Program&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    Program& operator=(Program&& o) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

// Logs every pending GL error once, naming `where`; true when there was one.
bool CheckErrors(std::string_view where);

}  // namespace tw::render::gl
