#pragma once
// Puts a backend to work for an engine: pumps its events into the input
// at the start of each frame, keeps the mouse captured exactly while the
// game asks for mouse look, handles the full-screen and screenshot keys,
// and draws each frame through the renderer into its window. Screenshots
// are a read-back of a frame drawn for them (headless: into an offscreen
// context made on first use).
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/render/FrameCapture.h"
#include "platform/Display.h"
#include "platform/Engine.h"

namespace tw::render {
class Renderer;
}

namespace tw::backend {

class Frontend final : public DisplayControl {
public:
    Frontend(Engine& engine, Backend& backend, std::filesystem::path assetsDir, std::filesystem::path dataDir);
    ~Frontend() override;
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    Backend& backend() const { return backend_; }
    Engine& engine() const { return engine_; }

    // Draws the current state at the window's drawable size and reads it
    // back; false (and `error`) without a GL context.
    bool Capture(render::Frame& out, std::string& error);
    // Capture, written as PNG (parent folders made).
    bool Screenshot(const std::filesystem::path& file, std::string& error);

    // Frames until the window closes or `stop` is set.
    void Run(const volatile std::sig_atomic_t& stop);
    // One frame of the loop: the steps the wall time owes, one render, then
    // the wait the frame-rate cap asks for.
    void DrawnFrame();

    // --- DisplayControl: the settings screen's window rows ---
    bool fullscreen() const override { return backend_.fullscreen(); }
    void SetFullscreen(bool on) override;
    bool vsync() const override { return backend_.vsync(); }
    void SetVsync(bool on) override { backend_.SetVsync(on); }
    int frameCap() const override;
    void SetFrameCap(int framesPerSecond) override;

private:
    void OnInput();
    void OnRender();
    render::Renderer* Renderer();  // made on first use, with the context current

    Engine& engine_;
    Backend& backend_;
    std::filesystem::path assetsDir_;
    std::filesystem::path dataDir_;
    std::unique_ptr<render::Renderer> renderer_;
    bool rendererFailed_ = false;
    std::vector<int> hooks_;
};

}  // namespace tw::backend
