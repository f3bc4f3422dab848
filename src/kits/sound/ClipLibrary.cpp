/*
 * Serves clips by name, looking in its own map before the generators, so a registered clip
 * replaces a generated one.
 */
#include "kits/sound/ClipLibrary.h"

#include <algorithm>

#include "kits/sound/BuiltInClips.h"
#include "kits/sound/EffectClips.h"

namespace tw::sound {

AudioClipRef ClipLibrary::Get(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    AudioClipRef clip = BuiltInClip(name);
    if (!clip) clip = EffectClip(name);
    if (clip) clips_.emplace(std::string(name), clip);
    return clip;
}

void ClipLibrary::Register(AudioClipRef clip) {
    if (!clip) return;
    // std::move is only a cast here, so the name is read before the assignment empties clip.
    clips_[clip->name()] = std::move(clip);
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names = BuiltInClipNames();
    for (auto& n : EffectClipNames()) names.push_back(std::move(n));
    for (const auto& [name, clip] : clips_) {
        // Get stores generated clips in this map too, so their names would otherwise be listed
        // twice.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tw::sound
