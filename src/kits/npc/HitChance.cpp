#include "kits/npc/HitChance.h"

#include <algorithm>

namespace tw::npc {

float HitChance(float accuracy, float distance, float effectiveRange, float exposedSeconds) {
    // NaN or negative inputs read as the worst case rather than a sure hit.
    if (!(accuracy > 0.0f) || !(distance >= 0.0f)) return 0.0f;
    const float range = std::max(effectiveRange, 0.1f);
    const float ratio = distance / range;
    const float falloff = 1.0f / (1.0f + ratio * ratio);
    const float exposed = exposedSeconds > 0.0f ? exposedSeconds : 0.0f;
    const float settle = 0.35f + 0.65f * std::min(1.0f, exposed / kSettleSeconds);
    return std::clamp(accuracy * falloff * settle, 0.0f, 0.95f);
}

}  // namespace tw::npc
