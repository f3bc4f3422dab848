#include "kits/sound/NullAudioDevice.h"

#include <cmath>

namespace tw::sound {

void NullAudioDevice::Advance(double seconds) {
    if (!pull_ || !(seconds > 0)) return;
    owed_ += seconds * sampleRate_;
    const auto frames = static_cast<int>(std::floor(owed_));
    owed_ -= frames;
    if (frames <= 0) return;
    scratch_.resize(2 * static_cast<std::size_t>(frames));
    pull_(scratch_.data(), frames);
}

}  // namespace tw::sound
