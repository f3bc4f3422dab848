#pragma once
// The engine's side of the input facade: raw key, button, stick and mouse
// state fed by a backend or the script driver, read by actions through the
// input map. One per engine; frame edges are cleared at the end of each
// frame, so inputs fed between frames are seen by the next one.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/backend/InputMap.h"
#include "engine/core/InputTape.h"
#include "platform/Input.h"

namespace tw::backend {

class InputState final : public InputSource {
public:
    static InputState& Of(Engine& engine);
    explicit InputState(Engine& engine);
    ~InputState() override;

    // --- feeding ---
    void SetMap(InputMap map) { map_ = std::move(map); }
    const InputMap& map() const { return map_; }
    void Feed(InputCode code, bool down);
    // Sees every press first; a press it takes (a settings row binding a
    // key) reaches neither the actions nor the game's keys.
    void SetCapture(std::function<bool(InputCode)> capture) { capture_ = std::move(capture); }
    // A capture waits for a press: mouse buttons go to it, not to widgets.
    bool capturing() const;
    // A mouse button goes to the actions only while the mouse looks; the
    // backend hands it to the pointer dispatcher otherwise.
    void MouseMotion(float dx, float dy);
    // A finger dragged across the free area, in window pixels: looks as the
    // captured mouse does while the game asks for look.
    void TouchLook(float dx, float dy);
    void AddWheel(float steps);
    void AddText(std::string_view text);
    // Stick and trigger axes, -1..1 (triggers 0..1), SDL's axis numbering.
    void SetPadAxis(int axis, float value);
    // A gamepad plugged in becomes the device prompts name.
    void SetGamepadConnected(bool on);
    // The backend's word on a touch (finger, or a mouse event made from
    // one) or plain mouse motion; presses note their own device.
    void NoteDevice(InputDevice device);
    void SetFocused(bool focused);
    bool focused() const { return focused_; }
    // Lets go of everything held (focus lost, gamepad unplugged).
    void ReleaseAll();
    void EndFrame();

    bool Down(InputCode code) const;
    // Times the gamepad button went down since the last frame ended.
    int PadPresses(int button) const;
    // A stick or trigger axis as last fed, dead zone not applied.
    float PadAxis(int axis) const;
    // The last frame asked for mouse look: play is on with no screen up.
    bool lookWanted() const { return lookWanted_; }
    // One of the action's inputs is down right now (Held also counts a
    // press already let go since the last frame).
    bool Down(InputAction action) const;

    // --- InputSource ---
    bool Held(InputAction action) const override;
    bool Pressed(InputAction action) const override;
    bool Released(InputAction action) const override;
    InputAxes Move() const override;
    InputAxes MouseLook() const override;
    InputAxes StickLook() const override;
    float Wheel() const override { return wheel_; }
    std::string_view Text() const override { return text_; }
    bool gamepad() const override { return gamepad_; }
    InputDevice lastDevice() const override { return lastDevice_; }
    std::string BindingLabel(InputAction action, InputDevice device) const override;
    void RequestMouseLook() override;
    bool mouseLookActive() const override;
    bool focusLost() const override { return focusLost_; }

private:
    static constexpr int kKeys = 512;
    static constexpr int kMouse = 3;
    std::array<bool, kKeys> keys_{};
    std::array<bool, kMouse> mouse_{};
    std::array<bool, kPadButtons> pad_{};
    std::array<float, 6> padAxes_{};
    std::array<int, kPadButtons> padPresses_{};
    std::array<int, static_cast<std::size_t>(InputAction::Count)> pressed_{}, released_{};
    bool* Slot(InputCode code);
    void PressGameKey(InputCode code);
    Engine& engine_;
    const bool* Slot(InputCode code) const;

    InputMap map_ = InputMap::Defaults();
    std::function<bool(InputCode)> capture_;
    float lookX_ = 0, lookY_ = 0, wheel_ = 0;
    std::string text_;
    bool gamepad_ = false;
    InputDevice lastDevice_ = InputDevice::KeyboardMouse;
    bool focused_ = true;
    bool focusLost_ = false;
    bool lookRequested_ = false;  // this frame
    bool lookWanted_ = false;     // by the last frame done
};

}  // namespace tw::backend
