#pragma once
// Where a positioned game sound is heard from: its loudness falls off with
// the distance to the listener (the active camera) and it is panned to the
// listener's left or right. A mono clip becomes a stereo copy with the pan
// baked in (a handful of pan steps, kept per engine); clips of a scene with
// no camera play as they are.
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Math.h"

namespace tw::sound {

struct Placed {
    AudioClipRef clip;
    float gain = 1.0f;
};

// Full loudness within this distance (metres), then falling as 1 / d.
inline constexpr float kFullVolumeDistance = 4.0f;

// The gain and pan (-1 left .. 1 right) of a source at `source` for a
// listener at `listener` whose right is `right`.
float DistanceGain(float distance);
float Pan(const Vec3& listener, const Vec3& right, const Vec3& source);

Placed Place(Engine& engine, const AudioClipRef& clip, const Vec3& source);

}  // namespace tw::sound
