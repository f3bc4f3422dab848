#pragma once
// The UI's one program: window-pixel positions, a sprite texture (unit 0,
// premultiplied) or the glyph atlas's coverage (unit 1) chosen per vertex,
// times the vertex colour (straight, premultiplied in the shader). Output
// is premultiplied: blend with ONE, ONE_MINUS_SRC_ALPHA.
#include <epoxy/gl.h>

#include "engine/render/gl/GlProgram.h"

namespace tw::render {

class UiShader {
public:
    // Compiles on the current context; logs and stays unusable on failure.
    void Build();
    bool ok() const { return program_.id() != 0; }
    void Use(float width, float height) const;

private:
    gl::Program program_;
    GLint screen_ = -1;
};

}  // namespace tw::render
