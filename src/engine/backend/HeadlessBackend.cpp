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
        // The default framebuffer of the hidden window is what gets read
        // back, so make it as large as the frames asked for.
        gl_ = std::make_unique<OffscreenGl>(Size{std::max(size_.width, 1920), std::max(size_.height, 1200)});
        if (!gl_->ok()) {
            Log::Error("no offscreen OpenGL context for drawing: " + gl_->error());
            gl_.reset();
            glFailed_ = true;
            return false;
        }
    }
    return gl_->MakeCurrent();
}

std::shared_ptr<AudioDevice> HeadlessBackend::OpenAudio() {
    return std::make_shared<MemoryAudioDevice>(kAudioSampleRate, 2.0);
}

}  // namespace tw::backend
