#pragma once
// The windowed backend: an SDL2 window with a GL 3.3 core context (vsync,
// HiDPI drawable), keyboard, mouse and hot-plugged game controllers fed to
// the engine's input, the pointer dispatcher fed while the cursor is free,
// and SDL audio.
#include <chrono>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/PadSet.h"

struct SDL_Window;

namespace tw::backend {

class SdlBackend final : public Backend {
public:
    // Opens the window as the store remembers it; nullptr (and `error` one
    // line saying why) when there is no display or no GL 3.3.
    static std::unique_ptr<SdlBackend> Open(Prefs& prefs, std::string& error);
    ~SdlBackend() override;

    std::string_view name() const override { return "sdl"; }
    float fixedStep() const override { return 1.0f / 60.0f; }
    void Pace() override;
    bool hasWindow() const override { return true; }
    void PollEvents(Engine& engine) override;
    bool quitRequested() const override { return quit_; }
    Size windowSize() const override;
    Size drawableSize() const override;
    void SetWindowSize(Size size) override;
    bool fullscreen() const override;
    void SetFullscreen(bool on) override;
    bool vsync() const override { return vsyncWanted_; }
    void SetVsync(bool on) override;
    void SetMouseCaptured(bool on) override;
    // Queued as SDL's own finger event: the driver's touches take a real one's path.
    void Touch(Engine& engine, TouchPhase phase, long finger, float x, float y) override;
    bool MakeCurrent() override;
    void Present() override;
    std::shared_ptr<AudioDevice> OpenAudio() override;

    // Keeps size, position and full-screen state in the store.
    void SaveWindowState();

private:
    explicit SdlBackend(Prefs& prefs) : prefs_(prefs) {}

    Prefs& prefs_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool video_ = false;
    bool vsync_ = false;        // in effect
    bool vsyncWanted_ = true;   // the player's choice
    bool quit_ = false;
    bool captured_ = false;
    int warpX_ = -1, warpY_ = -1;  // where the cursor was put back, until its motion arrives
    PadSet pads_;
    std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace tw::backend
