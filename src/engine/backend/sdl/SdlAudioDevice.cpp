/*
 * Plays the mix through SDL, or keeps it advancing when there is no device. With a device open,
 * SDL's audio thread pulls blocks through Callback. After GoSilent, Advance does the pulling from
 * the frame loop, and nothing here switches back. Both paths share pull_ under mutex_.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

#include "engine/backend/sdl/QuietStderr.h"
#include "platform/Log.h"

namespace tw::backend {

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    auto device = std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice());
    std::string error;
    {
        QuietStderr quiet;  // ALSA's own lines on a machine without sound
        error = device->OpenDefault();
    }
    if (!error.empty()) device->GoSilent(error);
    return device;
}

std::string SdlAudioDevice::OpenDefault() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // 10.7 ms at 48 kHz
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Rate, format and channels are ours to insist on (SDL converts); only
    // the block size may change, and more than 20 ms is refused.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) return SDL_GetError();
    id_ = id;
    frames_ = have.samples;
    // At 48 kHz the limit is 48000 / 50 = 960 frames. id_ is already set, so on this error
    // GoSilent closes the device.
    if (have.samples > kAudioSampleRate / 50) {
        return "the device asks for blocks of " + std::to_string(have.samples) + " frames, over 20 ms";
    }
    return {};
}

SdlAudioDevice::~SdlAudioDevice() {
    Stop();
    if (id_ != 0) SDL_CloseAudioDevice(id_);
}

void SdlAudioDevice::GoSilent(const std::string& why) {
    if (silent_) return;
    Log::Warning("audio: no sound device (" + why + "); the game goes on silently");
    silent_ = true;
    if (id_ != 0) {
        SDL_PauseAudioDevice(id_, 1);
        SDL_CloseAudioDevice(id_);
        id_ = 0;
    }
}

void SdlAudioDevice::Start(AudioPull pull) {
    // SDL holds the device lock while it runs Callback, which then takes mutex_. Taking the two in
    // the same order here avoids a deadlock.
    if (id_ != 0) SDL_LockAudioDevice(id_);
    {
        std::lock_guard lock(mutex_);
        pull_ = std::move(pull);
    }
    if (id_ != 0) {
        SDL_UnlockAudioDevice(id_);
        SDL_PauseAudioDevice(id_, 0);
    }
}

void SdlAudioDevice::Stop() {
    if (id_ != 0) {
        SDL_PauseAudioDevice(id_, 1);
        SDL_LockAudioDevice(id_);  // no callback is running once this is had
    }
    {
        std::lock_guard lock(mutex_);
        pull_ = nullptr;
    }
    if (id_ != 0) SDL_UnlockAudioDevice(id_);
}

void SdlAudioDevice::Advance(double seconds) {
    // A paused device reports SDL_AUDIO_PAUSED, so Stop is not mistaken for a loss. GoSilent must
    // run before mutex_ is taken: closing waits for the audio thread, which may itself be waiting
    // for that mutex in Callback.
    if (!silent_ && (simulatedLoss_ || (id_ != 0 && SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED))) {
        GoSilent("the device went away");
    }
    if (!silent_ || !(seconds > 0)) return;
    std::lock_guard lock(mutex_);
    if (!pull_) return;
    // The fraction is carried over so the mix keeps time: at 48 kHz, 1/144 s is 333.33 frames, so
    // 333 are pulled and a third stays owed. The null buffer asks for progress without output.
    owed_ += seconds * rate_;
    const auto frames = static_cast<int>(std::floor(owed_));
    owed_ -= frames;
    if (frames > 0) pull_(nullptr, frames);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A stereo float frame is 8 bytes, so a block of 4096 bytes holds 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    std::lock_guard lock(device->mutex_);
    if (!device->pull_) {
        // SDL does not clear the buffer first, so returning without this could play stale data.
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    device->pull_(reinterpret_cast<float*>(stream), frames);
}

}  // namespace tw::backend
