#include "engine/backend/KeyNames.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace tw::backend {

std::optional<InputCode> ParseKeyName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(name.begin(), name.end(), '_', ' ');
    static const std::pair<const char*, const char*> kShort[] = {
        {"ctrl", "left ctrl"}, {"alt", "left alt"}, {"shift", "left shift"}, {"esc", "escape"}, {"enter", "return"}};
    for (const auto& [from, to] : kShort) {
        if (name == from) name = to;
    }
    if (name.empty()) return std::nullopt;
    SDL_Scancode s = SDL_GetScancodeFromName(name.c_str());
    if (s == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return InputCode{InputCode::Device::Key, static_cast<int>(s)};
}

}  // namespace tw::backend
