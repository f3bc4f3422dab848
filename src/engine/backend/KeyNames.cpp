/*
 * Translates between InputCode and words by way of SDL's scancode names. A script's key name is
 * normalised and looked up to give a keyboard code, and a code of any device is turned into the
 * text a prompt shows. The two directions are not exact inverses: parsing gives only Key codes,
 * while labels cover mouse and pad codes too.
 */
#include "engine/backend/KeyNames.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace tw::backend {

std::optional<InputCode> ParseKeyName(std::string name) {
    // The short forms below are compared exactly, so case has to go first. The cast to unsigned
    // char matters because tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Lets a name of several words be one script argument: "Left_Ctrl" becomes "left ctrl", which
    // SDL matches regardless of case.
    std::replace(name.begin(), name.end(), '_', ' ');
    static const std::pair<const char*, const char*> kShort[] = {
        {"ctrl", "left ctrl"}, {"alt", "left alt"}, {"shift", "left shift"}, {"esc", "escape"}, {"enter", "return"}};
    for (const auto& [from, to] : kShort) {
        // No expansion is itself a short form, so carrying on round the loop cannot expand a name
        // twice.
        if (name == from) name = to;
    }
    if (name.empty()) return std::nullopt;
    SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
    if (s == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return InputCode{InputCode::Device::Key, static_cast<int>(s)};
}

std::string CodeLabel(const InputCode& code) {
    switch (code.device) {
        case InputCode::Device::Mouse: {
            static const char* const kMouse[] = {"Left mouse button", "Right mouse button", "Middle mouse button"};
            return code.code >= 0 && code.code < 3 ? kMouse[code.code] : "Mouse button";
        }
        case InputCode::Device::Pad: {
            static const std::pair<int, const char*> kDpad[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"},
                                                                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"},
                                                                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left"},
                                                                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"}};
            for (const auto& [button, label] : kDpad) {
                if (code.code == button) return label;
            }
            // The map's own names ("Pad RT") without the prefix.
            std::string name = InputMap::CodeName(code);
            return name.rfind("Pad ", 0) == 0 ? name.substr(4) : name;
        }
        case InputCode::Device::Key: break;
    }
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code.code));
    // SDL gives an empty string for a scancode without a name, and the prompt then reads "?".
    return name && *name ? name : "?";
}

}  // namespace tw::backend
