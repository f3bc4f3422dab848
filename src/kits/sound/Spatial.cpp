#include "kits/sound/Spatial.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Camera.h"
#include "platform/Ref.h"

namespace tw::sound {
namespace {

constexpr int kPanSteps = 8;  // each side of centre

struct PannedClips {
    // Keyed by the source clip, which the entry keeps alive.
    struct Entry {
        AudioClipRef source;
        std::map<int, AudioClipRef> byStep;
    };
    std::map<const AudioClip*, Entry> clips;
};

AudioClipRef Panned(Engine& engine, const AudioClipRef& clip, int step) {
    auto& cache = engine.Slot<PannedClips>();
    auto& entry = cache.clips[clip.get()];
    entry.source = clip;
    if (auto it = entry.byStep.find(step); it != entry.byStep.end()) return it->second;
    // Equal-power pan: the sum of the squared gains stays 1.
    const float angle = (static_cast<float>(step) / kPanSteps + 1.0f) * 0.25f * 3.14159265f;
    const float left = std::cos(angle) * 1.41421356f, right = std::sin(angle) * 1.41421356f;
    auto mono = clip->samples();
    std::vector<float> stereo(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        stereo[2 * i] = mono[i] * std::min(1.0f, left);
        stereo[2 * i + 1] = mono[i] * std::min(1.0f, right);
    }
    auto made = std::make_shared<const AudioClip>(clip->name(), 2, std::move(stereo), clip->sampleRate());
    entry.byStep.emplace(step, made);
    return made;
}

// The listener: the active camera, found again only after a scene load or
// when it has gone, since sounds are placed many times a frame.
struct Listener {
    Ref<Camera> camera;
    int sceneLoads = -1;
};

Camera* ListenerCamera(Engine& engine) {
    auto& l = engine.Slot<Listener>();
    Camera* c = l.camera.get();
    if (!c || !c->isActiveAndEnabled() || l.sceneLoads != engine.sceneLoadCount()) {
        c = engine.FindComponent<Camera>();
        l.camera = Ref<Camera>(c);
        l.sceneLoads = engine.sceneLoadCount();
    }
    return c;
}

}  // namespace

float DistanceGain(float distance) {
    if (!(distance > kFullVolumeDistance)) return 1.0f;
    return kFullVolumeDistance / distance;
}

float Pan(const Vec3& listener, const Vec3& right, const Vec3& source) {
    Vec3 d = source - listener;
    float len = d.Length();
    if (len < 1e-4f) return 0.0f;
    return std::clamp(Dot(d, right) / len, -1.0f, 1.0f);
}

Placed Place(Engine& engine, const AudioClipRef& clip, const Vec3& source) {
    Camera* camera = ListenerCamera(engine);
    if (!clip || !camera || !camera->isActiveAndEnabled()) return {clip, 1.0f};
    const Vec3 listener = camera->transform().position();
    const Vec3 right = camera->transform().rotation().Right();
    Placed p;
    p.gain = DistanceGain(Distance(listener, source));
    // Stereo clips keep their own image; mono ones are placed.
    if (clip->channels() != 1) {
        p.clip = clip;
        return p;
    }
    int step = static_cast<int>(std::lround(Pan(listener, right, source) * kPanSteps));
    p.clip = step == 0 ? clip : Panned(engine, clip, step);
    return p;
}

}  // namespace tw::sound
