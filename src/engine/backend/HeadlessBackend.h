#pragma once
// The backend of tests, scripts and bots: no window, no audio device, the
// fixed 1/60 s step. Its window is only a size (what `window size` sets and
// screenshots are taken at); a GL context is made offscreen on first use.
#include <memory>

#include "engine/backend/Backend.h"

namespace tw::backend {

class OffscreenGl;

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    std::string_view name() const override { return "headless"; }
    float fixedStep() const override { return 1.0f / 60.0f; }
    void Pace() override {}
    bool hasWindow() const override { return false; }
    void PollEvents(Engine&) override {}
    bool quitRequested() const override { return false; }
    Size windowSize() const override { return size_; }
    Size drawableSize() const override { return size_; }
    void SetWindowSize(Size size) override;
    bool fullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool on) override { fullscreen_ = on; }
    bool vsync() const override { return vsync_; }
    void SetVsync(bool on) override { vsync_ = on; }
    void SetMouseCaptured(bool) override {}
    bool MakeCurrent() override;
    void Present() override {}
    // The mix rendered into memory: the last two seconds of what the game
    // would have played.
    std::shared_ptr<AudioDevice> OpenAudio() override;

private:
    Size size_{1280, 800};
    bool fullscreen_ = false;
    bool vsync_ = true;
    std::unique_ptr<OffscreenGl> gl_;
    Size glSize_;
    bool glFailed_ = false;
};

}  // namespace tw::backend
