// The SDL audio device: a device that cannot be opened, or goes away, is
// one warning, and the mix goes on advancing as on the null device.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/backend/sdl/SdlAudioDevice.h"
#include "platform/Log.h"

using namespace tw;

namespace {

struct Warnings {
    Warnings() {
        token = Log::AddSink([this](const LogLine& l) {
            if (l.level == LogLevel::Warning) ++count;
        });
    }
    ~Warnings() { Log::RemoveSink(token); }
    int token;
    int count = 0;
};

struct AudioDriver {
    explicit AudioDriver(const char* name) {
        setenv("SDL_AUDIODRIVER", name, 1);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    ~AudioDriver() {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST(SdlAudioDevice, NoDeviceIsOneWarningAndTheMixStillAdvances) {
    AudioDriver driver("no-such-driver");
    Warnings warnings;
    auto device = backend::SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->silent());
    EXPECT_EQ(warnings.count, 1);
    long pulled = 0;
    device->Start([&](float* out, int frames) {
        EXPECT_EQ(out, nullptr);
        pulled += frames;
    });
    device->Advance(0.5);
    EXPECT_EQ(pulled, kAudioSampleRate / 2);
    device->Advance(0.5);
    EXPECT_EQ(warnings.count, 1);
}

TEST(SdlAudioDevice, OpensAt48kInSmallBlocksAndFallsBackOnceWhenLost) {
    AudioDriver driver("dummy");
    Warnings warnings;
    auto device = backend::SdlAudioDevice::Open();
    ASSERT_FALSE(device->silent());
    EXPECT_EQ(device->sampleRate(), 48000);
    EXPECT_GT(device->bufferFrames(), 0);
    EXPECT_LE(device->bufferFrames(), 48000 / 50);  // 20 ms at most
    long advanced = 0;
    device->Start([&](float* out, int frames) {
        if (!out) advanced += frames;
    });
    device->Advance(0.1);
    EXPECT_EQ(advanced, 0);  // the device's own thread pulls while it lives
    device->SimulateLoss();
    device->Advance(0.1);
    device->Advance(0.1);
    EXPECT_TRUE(device->silent());
    EXPECT_EQ(warnings.count, 1);
    EXPECT_GE(advanced, 2 * 4800 - 1);
    device->Stop();
}

}  // namespace
