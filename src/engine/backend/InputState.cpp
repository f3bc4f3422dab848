/*
 * Gathers raw input as it arrives and answers the game's questions about actions for the current
 * frame. Key, button and trigger changes all go through Feed, which updates the held flags and
 * counts an action's presses and releases by way of the map. Those counts, the look and wheel sums
 * and the typed text build up until EndFrame clears them, while held flags and stick positions
 * carry over. Mouse look has to be requested anew in each frame and takes effect in the next.
 * Calls that bring in outside input also open an InputTape::Entry describing the call and its
 * arguments.
 */
#include "engine/backend/InputState.h"

#include <SDL2/SDL.h>

#include "engine/backend/KeyNames.h"
#include "platform/InputBindings.h"
#include "engine/backend/TouchInput.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tw {

// These words are the action names in the controls file. Changing one makes lines saved with the
// old word come back from InputMap::Apply as unknown actions.
std::string_view InputActionName(InputAction action) {
    switch (action) {
        case InputAction::MoveForward: return "move_forward";
        case InputAction::MoveBack: return "move_back";
        case InputAction::MoveLeft: return "move_left";
        case InputAction::MoveRight: return "move_right";
        case InputAction::Jump: return "jump";
        case InputAction::Crouch: return "crouch";
        case InputAction::Fire: return "fire";
        case InputAction::Scope: return "scope";
        case InputAction::Reload: return "reload";
        case InputAction::Weapon1: return "weapon1";
        case InputAction::Weapon2: return "weapon2";
        case InputAction::Weapon3: return "weapon3";
        case InputAction::NextWeapon: return "next_weapon";
        case InputAction::Grenade: return "grenade";
        case InputAction::HealthPack: return "health_pack";
        case InputAction::AutoFire: return "auto_fire";
        case InputAction::Pause: return "pause";
        case InputAction::Back: return "back";
        case InputAction::FullScreen: return "full_screen";
        case InputAction::Screenshot: return "screenshot";
        case InputAction::FreeCursor: return "free_cursor";
        case InputAction::Count: break;
    }
    return {};
}

namespace {
struct InputSlot {
    std::unique_ptr<backend::InputState> state;
};
constexpr float kStickDeadZone = 0.2f;

// Rescales what lies beyond the dead zone so the value starts from 0 at its edge instead of
// jumping to 0.2. A push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, a full push gives 1, and the sign
// is kept.
float DeadZone(float v) {
    float a = std::fabs(v);
    if (a < kStickDeadZone) return 0;
    return std::copysign((a - kStickDeadZone) / (1 - kStickDeadZone), v);
}
}  // namespace

namespace backend {

// The first call creates the state and makes it the source of the engine's Input; later calls
// return the same one.
InputState& InputState::Of(Engine& engine) {
    auto& slot = engine.Slot<InputSlot>();
    if (!slot.state) {
        slot.state = std::make_unique<InputState>(engine);
        Input::Of(engine).SetSource(slot.state.get());
    }
    return *slot.state;
}

InputState::InputState(Engine& engine) : engine_(engine) {
    engine.AddFrameHook(FramePhase::EndOfFrame, [this] { EndFrame(); });
}

// The engine drops its hooks with itself; the slot goes first only when
// the engine is being torn down.
InputState::~InputState() = default;

// Finds the held flag for an input, or null when its code is out of range. Feed and Down rely on
// the null to ignore codes they have no room for.
bool* InputState::Slot(InputCode code) {
    switch (code.device) {
        case InputCode::Device::Key: return code.code >= 0 && code.code < kKeys ? &keys_.at(code.code) : nullptr;
        case InputCode::Device::Mouse: return code.code >= 0 && code.code < kMouse ? &mouse_.at(code.code) : nullptr;
        case InputCode::Device::Pad: return code.code >= 0 && code.code < kPadButtons ? &pad_.at(code.code) : nullptr;
    }
    return nullptr;
}
const bool* InputState::Slot(InputCode code) const { return const_cast<InputState*>(this)->Slot(code); }

bool InputState::Down(InputCode code) const {
    const bool* s = Slot(code);
    return s && *s;
}

void InputState::Feed(InputCode code, bool down) {
    InputTape::Entry tape(engine_, [&] { return "feed " + std::to_string(static_cast<int>(code.device)) + " " + std::to_string(code.code) + (down ? " 1" : " 0"); });
    bool* s = Slot(code);
    // Key repeat stops here: a second "down" for a held key changes nothing, so it counts no press
    // and isn't offered for rebinding.
    if (!s || *s == down) return;
    // A press taken for rebinding returns before its flag is set. The key still counts as up, so
    // its later release is dropped by the test above and the game sees neither.
    if (down && capture_ && capture_(code)) return;
    if (down) {
        // Only presses switch the device in use; letting go of a key doesn't.
        lastDevice_ = code.device == InputCode::Device::Pad ? InputDevice::Gamepad : InputDevice::KeyboardMouse;
        if (code.device == InputCode::Device::Pad) ++padPresses_.at(static_cast<std::size_t>(code.code));
        PressGameKey(code);
    }
    // An action fires its edge when the first of its inputs goes down and
    // when the last one comes up.
    std::array<bool, static_cast<std::size_t>(InputAction::Count)> before{};
    for (std::size_t a = 0; a < before.size(); ++a) before[a] = Down(static_cast<InputAction>(a));
    *s = down;
    // With W and Up both on MoveForward, pressing W counts one press and adding Up counts none.
    // Releasing W changes nothing, and releasing Up counts the one release.
    for (std::size_t a = 0; a < before.size(); ++a) {
        bool now = Down(static_cast<InputAction>(a));
        if (now && !before[a]) ++pressed_[a];
        if (!now && before[a]) ++released_[a];
    }
}

// The keys the game reads as presses: the back key, submit and list
// navigation.
void InputState::PressGameKey(InputCode code) {
    // Menu keys are fixed and don't consult the map, so rebinding Jump away from pad A leaves A as
    // Submit. Mouse buttons send no menu key.
    if (code.device == InputCode::Device::Pad) {
        if (code.code == SDL_CONTROLLER_BUTTON_B) Input::Of(engine_).PressKey(Key::Back);
        if (code.code == SDL_CONTROLLER_BUTTON_A) Input::Of(engine_).PressKey(Key::Submit);
        return;
    }
    if (code.device != InputCode::Device::Key) return;
    static const std::pair<SDL_Scancode, Key> kGameKeys[] = {
        {SDL_SCANCODE_RETURN, Key::Submit},  {SDL_SCANCODE_KP_ENTER, Key::Submit}, {SDL_SCANCODE_SPACE, Key::Submit},
        {SDL_SCANCODE_ESCAPE, Key::Back},    {SDL_SCANCODE_AC_BACK, Key::Back},    {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},      {SDL_SCANCODE_LEFT, Key::Left},       {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_PAGEUP, Key::PageUp},  {SDL_SCANCODE_PAGEDOWN, Key::PageDown}, {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_END, Key::End},
    };
    for (const auto& [scancode, key] : kGameKeys) {
        if (code.code == scancode) Input::Of(engine_).PressKey(key);
    }
}

// The hook alone proves nothing, as it stays set between rebinds, so the editor is asked whether a
// row is listening.
bool InputState::capturing() const {
    auto* editor = InputBindings::Of(engine_).editor();
    return capture_ && editor && editor->listening();
}

void InputState::MouseMotion(float dx, float dy) {
    InputTape::Entry tape(engine_, [&] { return "motion " + TapeNum(dx) + " " + TapeNum(dy); });
    // Motion is dropped rather than saved up while look is off, so moving the cursor in a menu
    // doesn't turn the view later.
    if (!mouseLookActive()) return;
    lookX_ += dx;
    lookY_ += dy;
}

void InputState::TouchLook(float dx, float dy) {
    InputTape::Entry tape(engine_, [&] { return "touchlook " + TapeNum(dx) + " " + TapeNum(dy); });
    // Can't use mouseLookActive here, which is false whenever touch is the device in use.
    if (!lookWanted_) return;
    lookX_ += dx;
    lookY_ += dy;
}

void InputState::SetPadAxis(int axis, float value) {
    InputTape::Entry tape(engine_, [&] { return "axis " + std::to_string(axis) + " " + TapeNum(value); });
    if (axis < 0 || axis >= static_cast<int>(padAxes_.size())) return;
    padAxes_.at(static_cast<std::size_t>(axis)) = value;
    // A stick pushed past its dead zone is the pad in use; drift is not.
    if (std::fabs(value) > 0.5f) lastDevice_ = InputDevice::Gamepad;
    // Turns trigger travel into a button press. Values of 0.3, 0.6 and 0.8 in turn make one press
    // at 0.6, since Feed ignores the repeated "down"; exactly 0.5 counts as up.
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) Feed({InputCode::Device::Pad, kPadTriggerLeft}, value > 0.5f);
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) Feed({InputCode::Device::Pad, kPadTriggerRight}, value > 0.5f);
}

void InputState::SetGamepadConnected(bool on) {
    if (on == gamepad_) return;  // polled each frame: only a change is news
    InputTape::Entry tape(engine_, [&] { return std::string(on ? "pad 1" : "pad 0"); });
    if (on) lastDevice_ = InputDevice::Gamepad;
    gamepad_ = on;
}

std::string InputState::BindingLabel(InputAction action, InputDevice device) const {
    // Count has no list in the map, and asking for one would throw.
    if (action == InputAction::Count || device == InputDevice::Touch) return {};
    for (const InputCode& c : map_.codes(action)) {
        const bool onPad = c.device == InputCode::Device::Pad;
        // Only the first input of the device is shown, unlike InputRebinder::Label, which joins
        // them all.
        if (onPad == (device == InputDevice::Gamepad)) return CodeLabel(c);
    }
    return {};
}

void InputState::SetFocused(bool focused) {
    InputTape::Entry tape(engine_, [&] { return std::string(focused ? "focus 1" : "focus 0"); });
    // Acts only on the change from focused to unfocused, so repeated reports don't release
    // everything again. focusLost_ stays set until EndFrame.
    if (focused_ && !focused) {
        focusLost_ = true;
        ReleaseAll();
        ReleaseFingers(engine_);  // their ups may never come
    }
    focused_ = focused;
}

void InputState::ReleaseAll() {
    InputTape::Entry tape(engine_, [&] { return std::string("release"); });
    // Goes through Feed so that actions still held count a release, and inputs that are already up
    // return early.
    for (int k = 0; k < kKeys; ++k) Feed({InputCode::Device::Key, k}, false);
    for (int b = 0; b < kMouse; ++b) Feed({InputCode::Device::Mouse, b}, false);
    for (int b = 0; b < kPadButtons; ++b) Feed({InputCode::Device::Pad, b}, false);
    // Sticks read as centred until the next SetPadAxis call.
    padAxes_.fill(0);
    pressed_.fill(0);  // nor held for the coming frame
    padPresses_.fill(0);
}

// Counts presses since the last EndFrame, not whether the button is down; an unknown button gives
// 0.
int InputState::PadPresses(int button) const {
    return button >= 0 && button < kPadButtons ? padPresses_.at(static_cast<std::size_t>(button)) : 0;
}

float InputState::PadAxis(int axis) const {
    return axis >= 0 && axis < static_cast<int>(padAxes_.size()) ? padAxes_.at(static_cast<std::size_t>(axis)) : 0.0f;
}

void InputState::AddWheel(float steps) {
    InputTape::Entry tape(engine_, [&] { return "wheel " + TapeNum(steps); });
    wheel_ += steps;
}

void InputState::AddText(std::string_view text) {
    InputTape::Entry tape(engine_, [&] { return "text " + TapeHex(text); });
    text_ += text;
}

void InputState::NoteDevice(InputDevice device) {
    InputTape::Entry tape(engine_, [&] { return "device " + std::to_string(static_cast<int>(device)); });
    lastDevice_ = device;
}

// Runs from the hook set in the constructor, at the end of the frame. Whatever reads presses,
// look, wheel or text must do so before then.
void InputState::EndFrame() {
    pressed_.fill(0);
    padPresses_.fill(0);
    released_.fill(0);
    lookX_ = lookY_ = wheel_ = 0;
    text_.clear();
    focusLost_ = false;
    // Whether the frame just done asked for mouse look decides until the
    // end of the next one.
    lookWanted_ = lookRequested_;
    // Cleared after the copy above, so one RequestMouseLook call gives one frame of look. Asked
    // for in frame 1, it is on in frame 2 and ends with that frame unless frame 2 asks again.
    lookRequested_ = false;
}

// A tap that goes down and up before the game looks has a press count of 1 but no held flag, so
// this gives true where Down gives false.
bool InputState::Held(InputAction action) const {
    // A press and release between two frames (a quick click, a touchpad
    // tap) still holds the action for the frame that follows.
    return pressed_.at(static_cast<std::size_t>(action)) > 0 || Down(action);
}

bool InputState::Down(InputAction action) const {
    for (const auto& c : map_.codes(action)) {
        if (Down(c)) return true;
    }
    return false;
}

bool InputState::Pressed(InputAction action) const { return pressed_.at(static_cast<std::size_t>(action)) > 0; }
// After such a tap Pressed and Released are both true in the same frame.
bool InputState::Released(InputAction action) const { return released_.at(static_cast<std::size_t>(action)) > 0; }

// Adds keys and left stick, then limits each axis on its own. D with the stick at 0.6 gives 1 +
// 0.5, cut to 1, while W with D gives (1, 1), which is longer than 1.
InputAxes InputState::Move() const {
    InputAxes m;
    m.x = (Held(InputAction::MoveRight) ? 1.0f : 0.0f) - (Held(InputAction::MoveLeft) ? 1.0f : 0.0f);
    m.y = (Held(InputAction::MoveForward) ? 1.0f : 0.0f) - (Held(InputAction::MoveBack) ? 1.0f : 0.0f);
    m.x += DeadZone(padAxes_[SDL_CONTROLLER_AXIS_LEFTX]);
    // Subtracted because SDL's stick Y grows downward, while forward is positive here.
    m.y -= DeadZone(padAxes_[SDL_CONTROLLER_AXIS_LEFTY]);
    m.x = std::clamp(m.x, -1.0f, 1.0f);
    m.y = std::clamp(m.y, -1.0f, 1.0f);
    return m;
}

InputAxes InputState::MouseLook() const { return {lookX_, lookY_}; }

// Gives how far the stick is pushed now, where MouseLook gives the distance summed since the last
// EndFrame. Y keeps SDL's downward sense, unlike in Move.
InputAxes InputState::StickLook() const {
    return {DeadZone(padAxes_[SDL_CONTROLLER_AXIS_RIGHTX]), DeadZone(padAxes_[SDL_CONTROLLER_AXIS_RIGHTY])};
}

void InputState::RequestMouseLook() { lookRequested_ = true; }

// Played by touch, the mouse is left free: fingers look by dragging.
bool InputState::mouseLookActive() const {
    // Uses Held for FreeCursor, so even a quick tap of Alt turns mouse look off for that frame.
    return lookWanted_ && focused_ && lastDevice_ != InputDevice::Touch && !Held(InputAction::FreeCursor);
}

}  // namespace backend
}  // namespace tw
