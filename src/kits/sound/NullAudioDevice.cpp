#include "kits/sound/NullAudioDevice.h"

#include <cmath>

namespace tw::sound {

void NullAudioDevice::Advance(double seconds) {
    if (!pull_ || !(seconds > 0)) return;
    owed_ += seconds * sampleRate_;
    const auto frames = static_cast<int>(std::floor(owed_));
    owed_ -= frames;
    if (frames <= 0) return;
    pull_(nullptr, frames);  // nothing is heard: advance without mixing
}

}  // namespace tw::sound
