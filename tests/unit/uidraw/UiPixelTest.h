/*
 * Gives pixel tests a small scene to build and capture. SetUp loads a scene with one canvas and
 * creates the renderer over the same engine; a test then adds widgets and calls Capture for the
 * pixels to check.
 */
#pragma once
// A one-unit-per-pixel canvas on a headless engine, drawn into an
// offscreen GL context.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "GlTestContext.h"
#include "TestEngine.h"
#include "UiPixels.h"
#include "engine/render/ui/UiRenderer.h"
#include "platform/Ui.h"

namespace tw::test {

class UiPixelTest : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 200;

    // Without a GL context the skip returns here, so `canvas` and `ui` stay null and the test body
    // does not run.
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
        // Anchors and pivot all sit at the bottom left, so sizeDelta is the full size and the
        // position is the lower left corner, measured from `parent` when one is given. On the
        // canvas, x 10, y 20, w 50, h 30 fills columns 10 to 59 and, in a capture 200 high, rows
        // 150 to 179 from the top.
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

    Pixels Capture(const std::string& name, int w = kW, int h = kH, Backdrop backdrop = {}) {
        return CaptureUi(*ui, name, w, h, backdrop);
    }

    // Declared first so that it is destroyed last, after the renderer and the engine.
    GlTestContext gl{kW, kH};
    TestEngine t;
    GameObject* canvas = nullptr;
    std::unique_ptr<render::UiRenderer> ui;
};

}  // namespace tw::test
