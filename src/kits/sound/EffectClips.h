#pragma once
// The sound effects' clips, synthesised on first request (names in
// platform/SoundEffects.h): filtered noise and swept tones, mono, 48 kHz.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace tw::sound {

// nullptr when `name` is not an effect.
AudioClipRef EffectClip(std::string_view name);
std::vector<std::string> EffectClipNames();

}  // namespace tw::sound
