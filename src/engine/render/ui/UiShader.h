#pragma once
// The UI's two programs over window-pixel positions: the texture on unit 0
// (a premultiplied sprite, or the glyph atlas's coverage: chosen per
// vertex) times the vertex colour, and the vertex colour alone for plain
// quads. The colour is straight, premultiplied in the shader; output is
// premultiplied: blend with ONE, ONE_MINUS_SRC_ALPHA.
#include <epoxy/gl.h>

#include "engine/render/gl/GlProgram.h"

namespace tw::render {

class UiShader {
public:
    // Compiles on the current context; logs and stays unusable on failure.
    void Build();
    bool ok() const { return program_.id() != 0 && plain_.id() != 0; }
    // `plain`: the plain-colour program, which samples nothing.
    void Use(float width, float height, bool plain) const;

private:
    gl::Program program_, plain_;
    GLint screen_ = -1, plainScreen_ = -1;
};

}  // namespace tw::render
