/*
 * Keeps SDL's game controllers open and passes their events to the input. A device-added event
 * opens a pad and files it under its instance id. Button and axis events go on without the pad's
 * id, so several pads act as one.
 */
#include "engine/backend/sdl/PadSet.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/backend/InputState.h"
#include "platform/Log.h"

namespace tw::backend {

PadSet::~PadSet() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void PadSet::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // A pad present at startup can be opened by hand and again by its queued added event. SDL
    // counts opens, so this close drops only the extra one.
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("gamepad connected: ") + (name ? name : "?"));
}

bool PadSet::Handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        // Here which is a device index; in the removed event it is an instance id, the map's key.
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                input.ReleaseAll();
                Log::Info("gamepad disconnected");
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            input.Feed({InputCode::Device::Pad, e.cbutton.button}, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // 32767 gives exactly 1, but -32768 gives about -1.00003.
            input.SetPadAxis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
            return true;
        default: return false;
    }
}

}  // namespace tw::backend
