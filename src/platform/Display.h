#pragma once
// The window's settings as the settings screen changes them: full screen,
// vsync and a frame-rate cap, each kept in the store by the engine so the
// next run opens the same way. The engine's frontend installs the control;
// without one (a bare test engine) the values live here only.
#include "platform/Engine.h"

namespace tw {

class DisplayControl {
public:
    virtual ~DisplayControl() = default;
    virtual bool fullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    virtual bool vsync() const = 0;
    virtual void SetVsync(bool on) = 0;
    // Frames per second at most; 0 for none beyond vsync.
    virtual int frameCap() const = 0;
    virtual void SetFrameCap(int framesPerSecond) = 0;
};

class Display {
public:
    static Display& Of(Engine& engine) { return engine.Slot<Display>(); }

    bool fullscreen() const { return control_ ? control_->fullscreen() : fullscreen_; }
    void SetFullscreen(bool on) { control_ ? control_->SetFullscreen(on) : void(fullscreen_ = on); }
    bool vsync() const { return control_ ? control_->vsync() : vsync_; }
    void SetVsync(bool on) { control_ ? control_->SetVsync(on) : void(vsync_ = on); }
    int frameCap() const { return control_ ? control_->frameCap() : frameCap_; }
    void SetFrameCap(int fps) { control_ ? control_->SetFrameCap(fps) : void(frameCap_ = fps); }

    void SetControl(DisplayControl* control) { control_ = control; }
    DisplayControl* control() const { return control_; }

private:
    DisplayControl* control_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = true;
    int frameCap_ = 0;
};

}  // namespace tw
