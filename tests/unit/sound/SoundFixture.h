#pragma once
// A headless engine whose sound package plays into a memory device, and
// clips of one constant value, so a frame's peak is exactly value x gain.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/audio/MemoryAudioDevice.h"
#include "kits/sound/SoundPackage.h"
#include "platform/Sound.h"

namespace tw::test {

inline AudioClipRef ConstantClip(const std::string& name, float value, double seconds, int channels = 1,
                                 int rate = kAudioSampleRate) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    return std::make_shared<const AudioClip>(name, channels, std::vector<float>(frames * channels, value), rate);
}

constexpr int kFrameSamples = kAudioSampleRate / 60;  // one engine frame of audio

struct SoundFixture : ::testing::Test {
    SoundFixture() {
        t.engine.RegisterScene("A", [](Engine&) {});
        t.engine.RegisterScene("B", [](Engine&) {});
        t.engine.LoadSceneNow("A");
        package().UseDevice(device);
    }
    sound::SoundPackage& package() { return sound::SoundPackage::Of(t.engine); }
    // Peak of the audio rendered by the last engine frame.
    float FramePeak() const { return MemoryAudioDevice::Peak(device->Last(kFrameSamples)); }

    TestEngine t;
    std::shared_ptr<MemoryAudioDevice> device = std::make_shared<MemoryAudioDevice>();
    AudioClipRef tone = ConstantClip("tone", 0.5f, 10.0);
};

}  // namespace tw::test
