#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "engine/backend/InputState.h"
#include "engine/backend/TouchInput.h"
#include "engine/backend/WindowKeys.h"
#include "engine/backend/sdl/QuietStderr.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/ui/PointerDispatcher.h"
#include "platform/Log.h"

namespace tw::backend {
namespace {

constexpr int kDefaultWidth = 1280, kDefaultHeight = 800;
constexpr int kMinWidth = 640, kMinHeight = 400;

// A rifle scope's reticle on a dusk-green disc, drawn in code.
SDL_Surface* MakeIcon() {
    constexpr int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            std::array<Uint8, 4> c{0, 0, 0, 0};
            if (r < 31) c = {34, 58, 40, 255};                                     // lens
            if (r >= 27 && r < 31) c = {210, 200, 170, 255};                        // rim
            if (r < 24 && (std::fabs(dx) < 1.2f || std::fabs(dy) < 1.2f)) c = {15, 15, 15, 255};  // cross
            if (r < 3) c = {220, 40, 30, 255};                                     // red dot
            Uint8* p = px + y * s->pitch + x * 4;
            std::copy(c.begin(), c.end(), p);
        }
    }
    return s;
}

// Every store write is synced to disk: skip the ones that change nothing.
void Keep(Prefs& prefs, std::string_view key, int value) {
    if (prefs.GetInt(key, value + 1) != value) prefs.SetInt(key, value);
}

InputCode Key(SDL_Scancode s) { return {InputCode::Device::Key, static_cast<int>(s)}; }

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(Prefs& prefs, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    int init = 0;
    {
        QuietStderr quiet;
        init = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    if (init != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    auto b = std::unique_ptr<SdlBackend>(new SdlBackend(prefs));
    b->video_ = true;
    // SDL falls back to drawing nowhere when it finds no display; that is a
    // window only when asked for by name (windowed tests do).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error = "no display found (set DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The world is drawn into a target with its own depth buffer; the
    // window's framebuffer only takes the finished colour and the HUD.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    int w = std::max(kMinWidth, prefs.GetInt(keys::WindowWidth, kDefaultWidth));
    int h = std::max(kMinHeight, prefs.GetInt(keys::WindowHeight, kDefaultHeight));
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    constexpr int kUnset = std::numeric_limits<int>::min();
    if (prefs.GetInt(keys::WindowX, kUnset) != kUnset && prefs.GetInt(keys::WindowY, kUnset) != kUnset) {
        x = prefs.GetInt(keys::WindowX, 0);
        y = prefs.GetInt(keys::WindowY, 0);
        // A position on a display that is no longer there: centre instead.
        SDL_Rect want{x, y, w, h};
        bool visible = false;
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds, overlap;
            if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_IntersectRect(&want, &bounds, &overlap) &&
                overlap.w >= 64 && overlap.h >= 64) {
                visible = true;
            }
        }
        if (!visible) x = y = SDL_WINDOWPOS_CENTERED;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    b->window_ = SDL_CreateWindow("Tarnwick", x, y, w, h, flags);
    if (!b->window_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->window_, kMinWidth, kMinHeight);
    if (SDL_Surface* icon = MakeIcon()) {
        SDL_SetWindowIcon(b->window_, icon);
        SDL_FreeSurface(icon);
    }
    b->context_ = SDL_GL_CreateContext(b->window_);
    if (!b->context_) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    SDL_GL_MakeCurrent(b->window_, b->context_);
    b->vsyncWanted_ = prefs.GetInt(keys::Vsync, 1) != 0;
    b->vsync_ = b->vsyncWanted_ && SDL_GL_SetSwapInterval(1) == 0;
    if (!b->vsyncWanted_) SDL_GL_SetSwapInterval(0);
    if (prefs.GetInt(keys::WindowFullScreen, 0) != 0) b->SetFullscreen(true);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) b->pads_.Open(i);
    b->nextFrame_ = std::chrono::steady_clock::now();
    return b;
}

SdlBackend::~SdlBackend() {
    if (window_) SaveWindowState();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void SdlBackend::SaveWindowState() {
    bool full = fullscreen();
    Keep(prefs_, keys::WindowFullScreen, full ? 1 : 0);
    if (full) return;  // keep the windowed size and place for coming back
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    Keep(prefs_, keys::WindowWidth, w);
    Keep(prefs_, keys::WindowHeight, h);
    Keep(prefs_, keys::WindowX, x);
    Keep(prefs_, keys::WindowY, y);
}

void SdlBackend::PollEvents(Engine& engine) {
    InputState& input = InputState::Of(engine);
    auto& pointer = ui::PointerDispatcher::Of(engine);
    Size win = windowSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (pads_.Handle(e, input)) continue;
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                input.Feed(Key(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: input.AddText(e.text.text); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Down
                                         : e.type == SDL_FINGERUP ? TouchPhase::Up
                                                                  : TouchPhase::Move;
                // Normalised to the window: back to its pixels.
                const float x = e.tfinger.x * static_cast<float>(win.width);
                const float y = e.tfinger.y * static_cast<float>(win.height);
                RouteTouch(engine, phase, static_cast<long>(e.tfinger.fingerId), x, y, win);
                break;
            }
            case SDL_MOUSEMOTION:
                // SDL's mouse made from a finger: the finger itself has been heard.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // The cursor put back by the game is no player's mouse (a touch
                // player stays on touch, a pad player's focus stays shown).
                if (e.motion.x == warpX_ && e.motion.y == warpY_) {
                    warpX_ = warpY_ = -1;
                } else {
                    input.NoteDevice(InputDevice::KeyboardMouse);
                }
                if (captured_) {
                    input.MouseMotion(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                } else {
                    pointer.Move(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                 static_cast<float>(win.width), static_cast<float>(win.height));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // Captured, the buttons are the trigger and the scope; with
                // the cursor free they press what is under it. A release
                // always reaches the actions, so nothing stays held.
                // A settings row waiting for a binding takes the click.
                const bool binding = down && input.capturing();
                if (captured_ || !down || binding) input.Feed({InputCode::Device::Mouse, button}, down);
                // Widgets too: a fire button held as the cursor was captured lets go.
                if ((!captured_ || !down) && !binding) pointer.Button(button, down);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                float steps = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
                input.AddWheel(steps);
                if (!captured_) pointer.Wheel(steps);
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input.SetFocused(false);
                    prefs_.RequestSync();  // the player may be leaving for good
                }
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.SetFocused(true);
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) win = windowSize();
                break;
            default: break;
        }
    }
    input.SetGamepadConnected(!pads_.empty());
}

Size SdlBackend::windowSize() const {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

Size SdlBackend::drawableSize() const {
    Size s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

void SdlBackend::SetWindowSize(Size size) {
    if (fullscreen()) SetFullscreen(false);
    SDL_SetWindowSize(window_, std::max(kMinWidth, size.width), std::max(kMinHeight, size.height));
}

bool SdlBackend::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::SetFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on) SaveWindowState();  // the windowed size and place to come back to
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Keep(prefs_, keys::WindowFullScreen, on ? 1 : 0);
}

void SdlBackend::SetMouseCaptured(bool on) {
    if (on == captured_) return;
    captured_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (on) {
        // Whatever the free cursor did must not turn the view at once.
        SDL_FlushEvent(SDL_MOUSEMOTION);
        SDL_GetRelativeMouseState(nullptr, nullptr);
    } else {
        // Back where the crosshair is, so the cursor appears at the centre.
        Size s = windowSize();
        warpX_ = s.width / 2;
        warpY_ = s.height / 2;
        SDL_WarpMouseInWindow(window_, warpX_, warpY_);
    }
}

void SdlBackend::SetVsync(bool on) {
    vsyncWanted_ = on;
    vsync_ = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!on) SDL_GL_SetSwapInterval(0);
    Keep(prefs_, keys::Vsync, on ? 1 : 0);
}

void SdlBackend::Touch(Engine&, TouchPhase phase, long finger, float x, float y) {
    const Size win = windowSize();
    if (win.width <= 0 || win.height <= 0) return;
    SDL_Event e{};
    e.type = phase == TouchPhase::Down ? SDL_FINGERDOWN : phase == TouchPhase::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x / static_cast<float>(win.width);
    e.tfinger.y = y / static_cast<float>(win.height);
    e.tfinger.pressure = phase == TouchPhase::Up ? 0.0f : 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(window_);
    if (SDL_PushEvent(&e) < 0) Log::Warning(std::string("touch event not queued: ") + SDL_GetError());
}

bool SdlBackend::MakeCurrent() { return context_ && SDL_GL_MakeCurrent(window_, context_) == 0; }

void SdlBackend::Present() { SDL_GL_SwapWindow(window_); }

void SdlBackend::Pace() {
    int cap = prefs_.GetInt(keys::FrameRateCap, 0);
    // Vsync asked for but refused by the driver: a frame as fast as the
    // machine allows only burns power, so hold to 120. Turned off by the
    // player with no cap, the frames run free.
    if (cap <= 0 && vsyncWanted_ && !vsync_) cap = 120;
    auto now = std::chrono::steady_clock::now();
    if (cap <= 0) {
        nextFrame_ = now;
        return;
    }
    auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / std::clamp(cap, 10, 1000)));
    nextFrame_ += period;
    // Fallen behind by more than a frame (a hitch): start counting afresh.
    if (nextFrame_ < now - period) nextFrame_ = now;
    std::this_thread::sleep_until(nextFrame_);
}

std::shared_ptr<AudioDevice> SdlBackend::OpenAudio() { return SdlAudioDevice::Open(); }

}  // namespace tw::backend
