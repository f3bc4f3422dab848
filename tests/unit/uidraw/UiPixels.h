#pragma once
// Draws an engine's canvases into an offscreen GL context and reads the
// pixels back, for tests that look at what the UI renderer drew. With
// TW_UI_PNG set to a folder, every capture is also written there as PNG.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GlTestContext.h"
#include "TestEngine.h"
#include "engine/render/ui/UiRenderer.h"
#include "platform/Ui.h"

namespace tw::test {

void WritePng(const std::string& path, int w, int h, const std::vector<std::uint8_t>& rgbaTopFirst);

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    const std::uint8_t* At(int x, int y) const {  // y from the top
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    // A pixel counts as ink when any channel rises above the black
    // background by more than `threshold`.
    bool Ink(int x, int y, int threshold = 60) const {
        const auto* p = At(x, y);
        return p[0] > threshold || p[1] > threshold || p[2] > threshold;
    }
    // The bounding box of ink: {x0, y0, x1, y1} inclusive, y from the top;
    // x0 > x1 when there is none.
    struct Box {
        int x0, y0, x1, y1;
        bool empty() const { return x0 > x1; }
    };
    Box InkBox(int threshold = 60) const {
        Box b{width, height, -1, -1};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!Ink(x, y, threshold)) continue;
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        }
        return b;
    }
    int CountInk(int x0, int y0, int x1, int y1, int threshold = 60) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += Ink(x, y, threshold) ? 1 : 0;
        return n;
    }
};

class UiPixelTest : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 200;

    void SetUp() override {
        if (!gl.ok()) GTEST_SKIP() << "no GL context: " << gl.error();
        t.Load("S", [this](Engine& e) { canvas = &MakeCanvas(e, "Canvas"); });
        ui = std::make_unique<render::UiRenderer>(t.engine, std::filesystem::path(TW_SOURCE_DIR) / "assets");
    }
    void TearDown() override { ui.reset(); }

    // A canvas of one unit per pixel, taking pointer input.
    static GameObject& MakeCanvas(Engine& e, const std::string& name, int order = 0) {
        GameObject& c = e.CreateObject(name);
        c.AddComponent<tw::ui::Canvas>().sortingOrder = order;
        c.AddComponent<tw::ui::GraphicRaycaster>();
        return c;
    }
    // A widget at a fixed rectangle: x, y from the canvas's bottom left.
    GameObject& Widget(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
        GameObject& o = t.engine.CreateObject(name, parent ? parent : canvas);
        auto& rt = o.AddComponent<tw::ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.sizeDelta = {w, h};
        rt.anchoredPosition = {x, y};
        return o;
    }
    tw::ui::Image& Box(const std::string& name, float x, float y, float w, float h, tw::ui::Color c,
                       GameObject* parent = nullptr) {
        auto& img = Widget(name, x, y, w, h, parent).AddComponent<tw::ui::Image>();
        img.color = c;
        return img;
    }

    Pixels Capture(const std::string& name, int w = kW, int h = kH) {
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->Draw(w, h);
        Pixels p;
        p.width = w;
        p.height = h;
        std::vector<std::uint8_t> up(static_cast<std::size_t>(w) * h * 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
        p.rgba.resize(up.size());
        for (int y = 0; y < h; ++y) {
            std::copy_n(&up[static_cast<std::size_t>(h - 1 - y) * w * 4], static_cast<std::size_t>(w) * 4,
                        &p.rgba[static_cast<std::size_t>(y) * w * 4]);
        }
        if (const char* dir = std::getenv("TW_UI_PNG")) WritePng(std::string(dir) + "/" + name + ".png", w, h, p.rgba);
        return p;
    }

    GlTestContext gl{kW, kH};
    TestEngine t;
    GameObject* canvas = nullptr;
    std::unique_ptr<render::UiRenderer> ui;
};

}  // namespace tw::test
