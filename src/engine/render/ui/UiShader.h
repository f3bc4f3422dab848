#pragma once
// The UI's two programs over window-pixel positions: the texture on unit 0
// (a premultiplied sprite, or the glyph atlas's coverage: chosen per
// vertex) times the vertex colour, and the vertex colour alone for plain
// quads. The colour is straight, premultiplied in the shader; output is
// premultiplied: blend with ONE, ONE_MINUS_SRC_ALPHA.
#include <epoxy/gl.h>

namespace tw::render {

class UiShader {
public:
    UiShader() = default;
    ~UiShader();
    UiShader(const UiShader&) = delete;
    UiShader& operator=(const UiShader&) = delete;

    // Compiles on the current context; logs and stays unusable on failure.
    void Build();
    bool ok() const { return program_ != 0; }
    // `solid`: the plain-colour program, which samples nothing.
    void Use(float width, float height, bool solid) const;

private:
    static GLuint Link(const char* fragment);
    GLuint program_ = 0, solid_ = 0;
};

}  // namespace tw::render
