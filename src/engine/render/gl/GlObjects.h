#pragma once
// Owning handles for GL buffers, vertex arrays, textures and framebuffers.
#include <epoxy/gl.h>

#include <cstddef>
#include <utility>

namespace tw::render::gl {

template <void (*Delete)(GLuint)>
class Handle {
public:
    Handle() = default;
    explicit Handle(GLuint id) : id_(id) {}
    ~Handle() { Reset(); }
    Handle(Handle&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) {
            Reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void Reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

namespace detail {
inline void DeleteBuffer(GLuint id) { glDeleteBuffers(1, &id); }
inline void DeleteVertexArray(GLuint id) { glDeleteVertexArrays(1, &id); }
inline void DeleteTexture(GLuint id) { glDeleteTextures(1, &id); }
inline void DeleteFramebuffer(GLuint id) { glDeleteFramebuffers(1, &id); }
inline void DeleteRenderbuffer(GLuint id) { glDeleteRenderbuffers(1, &id); }
}  // namespace detail

using Buffer = Handle<detail::DeleteBuffer>;
using VertexArray = Handle<detail::DeleteVertexArray>;
using Texture = Handle<detail::DeleteTexture>;
using Framebuffer = Handle<detail::DeleteFramebuffer>;
using Renderbuffer = Handle<detail::DeleteRenderbuffer>;

inline Buffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
inline VertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}
inline Texture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return Texture(id);
}

// Replaces a buffer's contents, orphaning the old storage so the driver
// need not wait for draws still reading it.
inline void StreamData(GLenum target, const Buffer& buffer, const void* data, std::size_t bytes) {
    glBindBuffer(target, buffer.id());
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

// A colour texture with an optional depth attachment to draw into.
class RenderTarget {
public:
    // (Re)creates the target when the size or the attachments change.
    // `depthTexture`: depth as a comparable texture (a shadow map) instead
    // of a render buffer; `color` false: depth only.
    bool Ensure(int width, int height, bool color, bool depth, bool depthTexture = false);
    void Bind() const;
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return fbo_.id(); }
    GLuint colorTexture() const { return color_.id(); }
    GLuint depthTexture() const { return depthTex_.id(); }

private:
    int width_ = 0, height_ = 0;
    bool hasColor_ = false, hasDepth_ = false, depthIsTexture_ = false;
    Framebuffer fbo_;
    Texture color_;
    Texture depthTex_;
    Renderbuffer depthRb_;
};

}  // namespace tw::render::gl
