/*
 * Loads the controls at start, changes one binding at a time while the game runs, and saves after
 * each change. Listen records which action and device a press is wanted for. InputState then
 * offers each new press to Take, which builds an altered copy of the map and passes it to Store.
 * Store makes that copy the live map and writes it out. The live map is kept in InputState, so
 * Label and Conflicts read it from there.
 */
#include "engine/backend/InputRebinder.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace tw::backend {
namespace {

// Splits inputs into two groups: pad buttons, and keys together with mouse buttons. So a mouse
// button can replace a key in Take.
bool OnDevice(const InputCode& code, InputDevice device) {
    return (code.device == InputCode::Device::Pad) == (device == InputDevice::Gamepad);
}

bool Rebindable(InputAction action) {
    return std::find(kRebindableActions.begin(), kRebindableActions.end(), action) != kRebindableActions.end();
}

std::string MapFile(Engine& engine) { return Files::PersistentDataPath(engine) + "/" + InputMap::kFileName; }

struct RebinderSlot {
    std::unique_ptr<InputRebinder> rebinder;
};

}  // namespace

// Later calls return the same object, so the controls file is loaded only on the first call for an
// engine.
InputRebinder& InputRebinder::Install(Engine& engine) {
    auto& slot = engine.Slot<RebinderSlot>();
    if (!slot.rebinder) slot.rebinder = std::make_unique<InputRebinder>(engine);
    return *slot.rebinder;
}

InputRebinder::InputRebinder(Engine& engine) : engine_(engine) {
    InputMap map = InputMap::Defaults();
    // With no data folder this is just "/input.map", so the empty-path test must come before the
    // file is looked for.
    const std::string file = MapFile(engine);
    if (Files::PersistentDataPath(engine).empty()) {
        // No data folder (a bare test engine): the defaults, nothing kept.
        InputState::Of(engine).SetMap(std::move(map));
    } else if (Files::Exists(engine, file)) {
        try {
            // The text is applied over the defaults, so a file with a single line changes a single
            // action. If reading throws, Apply hasn't started and the map still holds the
            // defaults.
            for (const auto& e : map.Apply(Files::ReadAllBytes(engine, file))) {
                Log::Warning(std::string(InputMap::kFileName) + ": " + e);
            }
        } catch (const std::exception& e) {
            Log::Warning(std::string("controls: ") + e.what() + "; the default controls are used");
        }
        InputState::Of(engine).SetMap(std::move(map));
    } else {
        // Written at once, so players find what to edit.
        Store(std::move(map));
    }
    // The hook keeps a plain pointer to this object and stays set between rebinds; Take returns
    // false while no row listens.
    InputState::Of(engine).SetCapture([this](InputCode code) { return Take(code); });
    InputBindings::Of(engine).SetEditor(this);
}

// Goes with the engine's slots; the engine asks nothing of it then.
InputRebinder::~InputRebinder() = default;

std::string InputRebinder::Label(InputAction action, InputDevice device) const {
    std::string out;
    for (const InputCode& c : InputState::Of(engine_).map().codes(action)) {
        if (!OnDevice(c, device)) continue;
        if (!out.empty()) out += " / ";
        out += CodeLabel(c);
    }
    return out;
}

// Inputs match only if device and code are both equal, so mouse button 0 never clashes with key
// code 0. The break lists another action once, however many inputs it shares.
std::vector<InputAction> InputRebinder::Conflicts(InputAction action, InputDevice device) const {
    const InputMap& map = InputState::Of(engine_).map();
    std::vector<InputAction> out;
    for (InputAction other : kRebindableActions) {
        if (other == action) continue;
        const auto& theirs = map.codes(other);
        for (const InputCode& c : map.codes(action)) {
            if (OnDevice(c, device) && std::find(theirs.begin(), theirs.end(), c) != theirs.end()) {
                out.push_back(other);
                break;
            }
        }
    }
    return out;
}

// A refused request also ends a wait already in progress, and an accepted one replaces it.
void InputRebinder::Listen(InputAction action, InputDevice device) {
    if (!Rebindable(action) || device == InputDevice::Touch) {
        waiting_.reset();
        return;
    }
    waiting_ = Waiting{action, device};
}

// Returns false only when nothing is waiting. While a row listens, every press offered is used up,
// even one that binds nothing.
bool InputRebinder::Take(InputCode code) {
    if (!waiting_) return false;
    // These two cancel whichever device the row waits for, so neither can be bound this way.
    const bool escape = code.device == InputCode::Device::Key && code.code == SDL_SCANCODE_ESCAPE;
    const bool padBack = code.device == InputCode::Device::Pad && code.code == SDL_CONTROLLER_BUTTON_BACK;
    if (escape || padBack) {
        waiting_.reset();
        ++revision_;
        return true;
    }
    // A press of the other device while waiting is used up, not bound: the
    // row asked for a key, or for a pad button.
    if (!OnDevice(code, waiting_->device)) return true;
    InputMap map = InputState::Of(engine_).map();
    // The new input takes the place of the first it replaces, so the file
    // keeps its order (keys before pad buttons).
    std::vector<InputCode> codes;
    bool placed = false;
    // Every input of the chosen device gives way to the new one. Pressing C for the default crouch
    // turns Left Ctrl, Right Ctrl, Pad RS into C, Pad RS.
    for (const InputCode& c : map.codes(waiting_->action)) {
        if (!OnDevice(c, waiting_->device)) {
            codes.push_back(c);
        } else if (!placed) {
            codes.push_back(code);
            placed = true;
        }
    }
    // The action had no input on this device, such as Weapon1 on the pad, so the new one goes at
    // the end.
    if (!placed) codes.push_back(code);
    map.Bind(waiting_->action, std::move(codes));
    Log::Info("controls: " + std::string(InputActionName(waiting_->action)) + " = " + InputMap::CodeName(code));
    // Cleared only now, because the lines above still read the action from it.
    waiting_.reset();
    Store(std::move(map));
    return true;
}

void InputRebinder::ResetToDefaults() {
    waiting_.reset();
    Store(InputMap::Defaults());
    Log::Info("controls: reset to the defaults");
}

void InputRebinder::Store(InputMap map) {
    // Formatted before the map is moved away on the next line.
    const std::string text = map.Format();
    InputState::Of(engine_).SetMap(std::move(map));
    ++revision_;
    if (Files::PersistentDataPath(engine_).empty()) return;
    try {
        Files::WriteAllBytes(engine_, MapFile(engine_), text);
    } catch (const std::exception& e) {
        // A failed save keeps the new controls for this run; only the file is left behind.
        Log::Error(std::string("controls: not saved: ") + e.what());
    }
}

}  // namespace tw::backend
