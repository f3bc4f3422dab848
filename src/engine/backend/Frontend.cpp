/*
 * Connects the engine to a backend through two frame hooks: one polls events and acts on the
 * window and screenshot keys, the other draws and presents. Both drawing on screen and Capture use
 * one renderer, built on first need, and make the GL context current before asking for it. The
 * engine and the backend are used again in the destructor, so both must outlive this object.
 */
#include "engine/backend/Frontend.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/backend/InputState.h"
#include "engine/core/InputTape.h"
#include "engine/backend/WindowKeys.h"
#include "engine/backend/PadNavigation.h"
#include "engine/render/Renderer.h"
#include "platform/AppFacts.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace tw::backend {
namespace {

std::string TimeStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

Frontend::Frontend(Engine& engine, Backend& backend, std::filesystem::path assetsDir, std::filesystem::path dataDir)
    : engine_(engine), backend_(backend), assetsDir_(std::move(assetsDir)), dataDir_(std::move(dataDir)) {
    hooks_.push_back(engine_.AddFrameHook(FramePhase::Input, [this] { OnInput(); }));
    hooks_.push_back(engine_.AddFrameHook(FramePhase::Render, [this] { OnRender(); }));
    Display::Of(engine_).SetControl(this);
    InstallPadNavigation(engine_);  // after the input hook: it reads the events just polled
}

Frontend::~Frontend() {
    // Another control may have been set since, and that one must stay in place.
    if (Display::Of(engine_).control() == this) Display::Of(engine_).SetControl(nullptr);
    // The hooks capture this, so they must not remain in the engine after the object is gone.
    for (int h : hooks_) engine_.RemoveFrameHook(h);
    // The renderer's GL objects go with the context still current.
    if (renderer_) backend_.MakeCurrent();
    renderer_.reset();
}

void Frontend::OnInput() {
    {
        // The inner block ends this object's life right after the poll, before the actions below
        // read the input.
        InputTape::Polling polling(engine_);
        backend_.PollEvents(engine_);
    }
    // Layouts built for an orientation (the promotion's overlay) read the
    // window's shape.
    if (const Size win = backend_.windowSize(); win.width > 0 && win.height > 0) {
        // A window reporting a zero side leaves the last usable size in place.
        AppFacts::Of(engine_).screenSize = {static_cast<float>(win.width), static_cast<float>(win.height)};
    }
    InputState& input = InputState::Of(engine_);
    if (input.Pressed(InputAction::FullScreen)) SetFullscreen(!backend_.fullscreen());
    if (input.Pressed(InputAction::Screenshot)) {
        std::filesystem::path file = dataDir_ / ("screenshot-" + TimeStamp() + ".png");
        std::string error;
        if (Screenshot(file, error)) {
            Log::Info("screenshot saved to " + file.string());
        } else {
            Log::Error("screenshot failed: " + error);
        }
    }
    // Set again on each input phase, so the capture follows mouseLookActive() as it changes.
    backend_.SetMouseCaptured(input.mouseLookActive());
}

render::Renderer* Frontend::Renderer() {
    // A failed start is remembered, so it is logged once and not tried again on each frame.
    if (renderer_ || rendererFailed_) return renderer_.get();
    try {
        renderer_ = std::make_unique<render::Renderer>(engine_, assetsDir_);
    } catch (const std::exception& e) {
        Log::Error(std::string("renderer failed to start: ") + e.what());
        rendererFailed_ = true;
    }
    return renderer_.get();
}

void Frontend::OnRender() {
    // Without a window nothing is drawn here; Capture has no such test, so screenshots can still
    // work headless.
    if (!backend_.hasWindow() || !backend_.MakeCurrent()) return;
    if (render::Renderer* r = Renderer()) {
        Size s = backend_.drawableSize();
        r->Draw(s.width, s.height);
    }
    backend_.Present();
}

bool Frontend::Capture(render::Frame& out, std::string& error) {
    if (!backend_.MakeCurrent()) {
        error = "no OpenGL context to draw in";
        return false;
    }
    render::Renderer* r = Renderer();
    if (!r) {
        error = "the renderer did not start";
        return false;
    }
    Size s = backend_.drawableSize();
    // Draws a new frame for the picture and reads it back at the same size, without presenting it.
    r->Draw(s.width, s.height);
    out = render::ReadFrame(s.width, s.height);
    return true;
}

bool Frontend::Screenshot(const std::filesystem::path& file, std::string& error) {
    render::Frame frame;
    if (!Capture(frame, error)) return false;
    std::error_code ec;
    // The error code keeps this call from throwing; if the directory could not be made, the write
    // below fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!render::WritePng(frame, file)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

void Frontend::SetFullscreen(bool on) {
    backend_.SetFullscreen(on);
    // Stores what the backend reports after the request, not the value asked for, so a refused
    // change is not saved as done.
    engine_.prefs().SetInt(keys::WindowFullScreen, backend_.fullscreen() ? 1 : 0);
}

int Frontend::frameCap() const {
    return engine_.prefs().GetInt(keys::FrameRateCap, 0);
}

void Frontend::SetFrameCap(int framesPerSecond) {
    // A negative cap becomes 0, the value frameCap() also gives when none is stored.
    engine_.prefs().SetInt(keys::FrameRateCap, std::max(0, framesPerSecond));
}

void Frontend::DrawnFrame() {
    engine_.Frame();
    backend_.Pace();
}

// Both conditions are read between frames, so a frame in progress finishes first. The type of stop
// lets a signal handler set it.
void Frontend::Run(const volatile std::sig_atomic_t& stop) {
    while (!stop && !backend_.quitRequested()) DrawnFrame();
}

}  // namespace tw::backend
