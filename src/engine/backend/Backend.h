#pragma once
// What a backend must provide, one contract for every target (as raylib
// has one rcore per platform): a window with its events, input, an audio
// device and the clock. Two implementations: SdlBackend (a window, GL 3.3,
// SDL audio, keyboard, mouse and gamepads) and HeadlessBackend (nothing
// opened, the fixed step, the memory audio device). main.cpp picks one;
// nothing else knows which is running.
#include <memory>
#include <string_view>

#include "platform/Audio.h"
#include "platform/Engine.h"

namespace tw::backend {

enum class TouchPhase { Down, Move, Up };

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::string_view name() const = 0;

    // --- clock ---
    // Seconds per logic step (a window draws its frames at its own rate).
    virtual float fixedStep() const = 0;
    // Called after each frame of a free run: waits as the frame-rate cap asks.
    virtual void Pace() = 0;

    // --- window and its events ---
    virtual bool hasWindow() const = 0;
    // Pumps pending events into the engine's input (the Input phase).
    virtual void PollEvents(Engine& engine) = 0;
    // The window was closed (or the process asked to stop).
    virtual bool quitRequested() const = 0;
    // In window coordinates, and the drawable in pixels (larger on HiDPI).
    virtual Size windowSize() const = 0;
    virtual Size drawableSize() const = 0;
    virtual void SetWindowSize(Size size) = 0;
    virtual bool fullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    // Whether presents are asked to wait for the display's refresh (kept
    // in the store; a driver may still refuse).
    virtual bool vsync() const = 0;
    virtual void SetVsync(bool on) = 0;
    // Relative mouse mode with the cursor hidden, for looking.
    virtual void SetMouseCaptured(bool on) = 0;
    // A finger at window pixels (origin top left) from outside the event
    // loop (the script driver). By default handed to the input at once; a
    // window queues it as its own finger event, so it takes a touch's path.
    virtual void Touch(Engine& engine, TouchPhase phase, long finger, float x, float y);

    // Makes a GL 3.3 core context current (headless: an offscreen one made
    // on first use, for screenshots); false when none can be had.
    virtual bool MakeCurrent() = 0;
    // Shows the frame just drawn (nothing headless).
    virtual void Present() = 0;

    // --- audio ---
    // The device the sound package plays on; never null (the null device
    // when the real one cannot be opened).
    virtual std::shared_ptr<AudioDevice> OpenAudio() = 0;
};

}  // namespace tw::backend
