/*
 * Builds an offscreen framebuffer with its attachments and binds it for drawing. Ensure() keeps
 * the present one while the request stays the same and otherwise rebuilds everything, so texture
 * ids fetched earlier go stale after a change. Bind() belongs after an Ensure() that returned
 * true.
 */
#include "engine/render/gl/GlObjects.h"
#include "platform/Log.h"

namespace tw::render::gl {

bool RenderTarget::Ensure(int width, int height, bool color, bool depth, bool depthTexture) {
    // The framebuffer test matters after a failure: the size and flags are already stored by then,
    // but the empty handle makes the next call try again.
    if (fbo_ && width == width_ && height == height_ && color == hasColor_ && depth == hasDepth_ &&
        depthTexture == depthIsTexture_) {
        return true;
    }
    width_ = width;
    height_ = height;
    hasColor_ = color;
    hasDepth_ = depth;
    depthIsTexture_ = depthTexture;
    // Everything old goes first, so an attachment no longer asked for reads as id 0.
    color_.Reset();
    depthTex_.Reset();
    depthRb_.Reset();
    fbo_.Reset();
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    fbo_ = Framebuffer(id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    if (color) {
        color_ = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, color_.id());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Read texel for texel (or nearest, scaled up) by the passes after.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    } else {
        // Without a colour image, GL 3.3 counts the framebuffer incomplete unless the draw and
        // read buffers are set to none.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    if (depth && depthTexture) {
        depthTex_ = MakeTexture();
        glBindTexture(GL_TEXTURE_2D, depthTex_.id());
        // 16 bits: a shadow map's few hundred metres of depth come out in
        // millimetre steps, far finer than the shadow bias, at half the
        // memory of 24.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        // Linear filtering with a compare mode: the hardware's 2x2 filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        // Outside the map a lookup reads the border depth 1, the farthest. A reference of 0.7
        // passes the less-or-equal test against it, so whatever lies beyond the map's edge counts
        // as lit.
        const float white[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_.id(), 0);
    } else if (depth) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        depthRb_ = Renderbuffer(rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The default framebuffer is left bound on success and failure alike, so a caller must call
    // Bind() before drawing into the target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render target " + std::to_string(width) + "x" + std::to_string(height) + " incomplete");
        fbo_.Reset();
        return false;
    }
    return true;
}

void RenderTarget::Bind() const {
    // The viewport is not part of the framebuffer's state, so it is set along with it; a caller
    // going back to another target must set its own.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.id());
    glViewport(0, 0, width_, height_);
}

}  // namespace tw::render::gl
