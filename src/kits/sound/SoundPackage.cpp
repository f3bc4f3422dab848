/*
 * Turns play requests into records, steps them once per frame and lets the device pull the mixed
 * result. The play calls only add a record to its kind's list; its voice starts in the next
 * Update. Stop calls likewise only mark records, and Update releases and erases those that are
 * done. The device's callback touches nothing but the mixer, which has its own lock, while the
 * record lists have none and belong to the thread that runs the frame.
 */
#include "kits/sound/SoundPackage.h"

#include <algorithm>

#include "kits/sound/NullAudioDevice.h"
#include "kits/sound/Spatial.h"
#include "platform/Log.h"

namespace tw::sound {

namespace {

// The package needs its engine to be built, so the slot starts empty and Of fills it. The pointer
// also keeps the package at one address, which the frame hook and the device callback capture.
struct PackageSlot {
    std::unique_ptr<SoundPackage> package;
};

// Lives in the active scene, so its disappearance tells that a scene load
// has replaced the scene (also a reload of the same scene).

}  // namespace

SoundPackage& SoundPackage::Of(Engine& engine) {
    auto& slot = engine.Slot<PackageSlot>();
    if (!slot.package) slot.package = std::make_unique<SoundPackage>(engine);
    return *slot.package;
}

SoundPackage::SoundPackage(Engine& engine) : engine_(engine) {
    UseDevice(nullptr);
    engine_.AddFrameHook(FramePhase::Sound, [this] { Update(engine_.unscaledDeltaTime()); });
}

// The engine is going away with its hooks; only the device needs letting go.
SoundPackage::~SoundPackage() {
    // The callback points into this object, so it must be stopped before the mixer is destroyed.
    if (device_) device_->Stop();
}

void SoundPackage::UseDevice(std::shared_ptr<AudioDevice> device) {
    // The old device stops first, so that two never pull from the one mixer. Voices stay in the
    // mixer and carry on from their positions on the new device.
    if (device_) device_->Stop();
    device_ = device ? std::move(device) : std::make_shared<NullAudioDevice>();
    heard_ = dynamic_cast<NullAudioDevice*>(device_.get()) == nullptr;
    const int rate = device_->sampleRate();
    device_->Start([this, rate](float* out, int frames) { mixer_.Render(out, frames, rate); });
}

// A missing clip still gets a record, already finished, so callers that
// keep the id and the record never hold nothing.
int SoundPackage::Add(Record::Settings settings) {
    settings.id = nextId_++;
    // Read before the settings are moved into the record.
    const std::size_t kind = Index(settings.kind);
    auto record = std::make_shared<Record>(std::move(settings));
    if (!record->clip()) {
        Log::Warning("sound: record " + std::to_string(record->id()) + " has no clip; nothing played");
        record->Release(mixer_);
    }
    records_.at(kind).push_back(record);
    return record->id();
}

int SoundPackage::PlayMusic(AudioClipRef clip, float volume, bool loop, bool persist, float fadeInSeconds,
                            float fadeOutSeconds, float currentMusicFadeOutSeconds,
                            std::optional<Vec3> sourcePosition) {
    // Must come before Add, or the new music would be stopped too. The old records fade out while
    // the new one fades in.
    StopAllMusic(currentMusicFadeOutSeconds);
    return Add({.kind = AudioKind::Music,
                .clip = std::move(clip),
                .volume = volume,
                .loop = loop,
                .persist = persist,
                .fadeInSeconds = fadeInSeconds,
                .fadeOutSeconds = fadeOutSeconds,
                .sourcePosition = sourcePosition});
}

int SoundPackage::PlaySound(AudioClipRef clip, float volume, bool loop, std::optional<Vec3> sourcePosition) {
    // A crowd firing at once would stack hundreds of copies of one shot:
    // past a handful the ear hears no more, so the rest are left out.
    if (clip && !loop) {
        int same = 0;
        for (const auto& r : records(AudioKind::Sound)) {
            // Compares names, not pointers, because a panned copy is a different clip under the
            // same name. Records not yet stepped count too, so a burst within one frame is also
            // held to the limit.
            if (!r->finished() && r->clip() && r->clip()->name() == clip->name()) ++same;
        }
        if (same >= kMaxSameSound) return 0;
    }
    if (sourcePosition) {
        // Pan and distance are settled here, once; a later move of the listener changes nothing.
        // The gain applies before the record clamps the volume, so 2.0 at a gain of 0.25 plays at
        // 0.5.
        Placed placed = Place(engine_, clip, *sourcePosition);
        clip = std::move(placed.clip);
        volume *= placed.gain;
    }
    return Add({.kind = AudioKind::Sound,
                .clip = std::move(clip),
                .volume = volume,
                .loop = loop,
                .sourcePosition = sourcePosition});
}

int SoundPackage::PlayUISound(AudioClipRef clip, float volume) {
    return Add({.kind = AudioKind::UISound, .clip = std::move(clip), .volume = volume});
}

AudioRecordRef SoundPackage::GetAudio(int id) const {
    for (AudioKind kind : {AudioKind::Music, AudioKind::Sound, AudioKind::UISound}) {
        for (const auto& r : records(kind)) {
            if (r->id() == id) return r;
        }
    }
    return nullptr;
}

void SoundPackage::StopAllMusic(std::optional<float> fadeOutSeconds) {
    for (const auto& r : records(AudioKind::Music)) {
        if (fadeOutSeconds) {
            r->StopOver(*fadeOutSeconds);
        } else {
            r->Stop();
        }
    }
}

void SoundPackage::StopAllSounds() {
    for (const auto& r : records(AudioKind::Sound)) r->Stop();
}

void SoundPackage::StopAllUISounds() {
    for (const auto& r : records(AudioKind::UISound)) r->StopOver(0.0f);
}

bool SoundPackage::SceneWasLoaded() {
    const int loads = engine_.sceneLoadCount();
    // The first call only notes the count, since -1 means none was seen. Several loads between two
    // frames report as one.
    const bool loaded = seenLoads_ >= 0 && loads != seenLoads_;
    seenLoads_ = loads;
    return loaded;
}

void SoundPackage::DropSceneRecords() {
    for (auto& list : records_) {
        for (const auto& r : list) {
            // A record not yet stepped was played since the last frame, perhaps by the new scene
            // as it loaded, so it is kept.
            if (!r->persist() && r->updated()) r->Release(mixer_);
        }
    }
}

void SoundPackage::Update(float seconds) {
    if (SceneWasLoaded()) DropSceneRecords();
    for (AudioKind kind : {AudioKind::Music, AudioKind::Sound, AudioKind::UISound}) {
        auto& list = records_.at(Index(kind));
        const float multiplier = volume(kind) * globalVolume_;
        for (const auto& r : list) r->Step(mixer_, seconds, multiplier, heard_);
        // Erased after the loop, as erasing inside it would invalidate its iterators.
        std::erase_if(list, [](const std::shared_ptr<Record>& r) { return r->finished(); });
    }
    // Comes last so that the block uses this frame's gains and pauses. A clip that ends in it is
    // noticed by the next frame's Step.
    device_->Advance(seconds);
}

}  // namespace tw::sound
