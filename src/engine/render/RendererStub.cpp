// TEMPORARY: see Renderer.h.
#include <epoxy/gl.h>

#include "engine/render/Renderer.h"

namespace tw::render {

Renderer::Renderer(tw::Engine& engine, std::filesystem::path) : engine_(engine) {}

void Renderer::Draw(int w, int h) {
    (void)engine_;
    // Bound first, so that the clear below lands in the default framebuffer whatever target an
    // earlier call left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0.45f, 0.62f, 0.82f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace tw::render
