#include "engine/backend/HeadlessBackend.h"

#include <algorithm>

#include "engine/audio/MemoryAudioDevice.h"
#include "engine/backend/OffscreenGl.h"
#include "platform/Log.h"

namespace tw::backend {

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::SetWindowSize(Size size) {
    size_ = {std::clamp(size.width, 1, 8192), std::clamp(size.height, 1, 8192)};
}

bool HeadlessBackend::MakeCurrent() {
    if (glFailed_) return false;
    if (!gl_) {
        // The default framebuffer of the hidden window is what gets drawn
        // and read back: as large as any frame asked for so far, and at
        // least the usual sizes.
        glSize_ = {std::max(size_.width, 1920), std::max(size_.height, 1200)};
        gl_ = std::make_unique<OffscreenGl>(glSize_);
        if (!gl_->ok()) {
            Log::Error("no offscreen OpenGL context for drawing: " + gl_->error());
            gl_.reset();
            glFailed_ = true;
            return false;
        }
    }
    if (size_.width > glSize_.width || size_.height > glSize_.height) {
        Log::Error("cannot draw " + std::to_string(size_.width) + "x" + std::to_string(size_.height) +
                   " offscreen: the surface made first is " + std::to_string(glSize_.width) + "x" +
                   std::to_string(glSize_.height));
        return false;
    }
    return gl_->MakeCurrent();
}

std::shared_ptr<AudioDevice> HeadlessBackend::OpenAudio() {
    return std::make_shared<MemoryAudioDevice>(kAudioSampleRate, 2.0);
}

}  // namespace tw::backend
