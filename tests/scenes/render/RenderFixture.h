#pragma once
// A level scene drawn by the renderer into an offscreen GL context. With
// TW_SHOTS_DIR set, frames a test looks at are also written there as PNGs.
#include <cstdlib>
#include <memory>
#include <optional>

#include "../level/LevelFixture.h"
#include "GlTestContext.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "platform/AppFacts.h"
#include "platform/Graphics.h"

namespace rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Diff(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

class RenderFixture : public leveltest::LevelFixture {
protected:
    static constexpr int kWidth = 480, kHeight = 270;

    RenderFixture() = default;
    // Frames of another size, in a context of that size.
    RenderFixture(int width, int height) : width_(width), height_(height), gl_{width, height} {}

    void SetUp() override {
        if (!gl_.ok()) GTEST_SKIP() << "no GL context: " << gl_.error();
        LevelFixture::SetUp();
    }
    void TearDown() override { renderer_.reset(); }

    void SetHigh(bool high) { SetInt(tw::kGraphicHighLowKey, high ? 1 : 0); }
    // Enters the story's first level and makes the renderer.
    void EnterStory(int story) {
        Select(story, 0);
        EnterLevel("Story" + std::to_string(story + 1));
        Pacify();
        // What the window reports, as the frontend does each frame.
        tw::AppFacts::Of(engine()).screenSize = {static_cast<float>(width_), static_cast<float>(height_)};
        renderer_ = std::make_unique<tw::render::Renderer>(engine(), std::string(TW_SOURCE_DIR) + "/assets");
    }
    tw::render::Frame Draw(const char* shotName = nullptr) {
        renderer_->Draw(width_, height_);
        tw::render::Frame f = tw::render::ReadFrame(width_, height_);
        if (const char* dir = std::getenv("TW_SHOTS_DIR"); dir && shotName) {
            tw::render::WritePng(f, std::string(dir) + "/" + shotName + ".png");
        }
        return f;
    }
    static Rgb At(const tw::render::Frame& f, int x, int y) {
        const auto* p = f.At(x, y);
        return {p[0], p[1], p[2]};
    }
    static Rgb Centre(const tw::render::Frame& f) { return At(f, f.width / 2, f.height / 2); }
    tw::PlayerLook& Look() { return PlayerPart(tw::kFpsCamera).Get<tw::PlayerLook>(); }

    int width_ = kWidth, height_ = kHeight;
    tw::test::GlTestContext gl_{kWidth, kHeight};
    std::unique_ptr<tw::render::Renderer> renderer_;
};

}  // namespace rendertest
