#pragma once
// The clips the game ships without sound files, synthesised in code: a UI
// click, a looping background music and one looping music per story.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace tw::sound {

// nullptr when `name` is not a built-in clip.
AudioClipRef BuiltInClip(std::string_view name);
std::vector<std::string> BuiltInClipNames();

}  // namespace tw::sound
