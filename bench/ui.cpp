// One UI pass at 1280 x 720 on the offscreen context, drawn and finished:
// a menu-sized screen of 60 labelled buttons, 20 sprites and a clipped list
// of 40 rows, and the first level's HUD (mini-map included); against a bare
// clear and finish. The UI renderer's own cost, separate from the world's.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/FileAssets.h"
#include "engine/render/ui/UiRenderer.h"
#include "game/ads/AdsManager.h"
#include "game/state/StaticKey.h"
#include "scenes/Scenes.h"
#include "engine/store/MemoryPrefs.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Ui.h"

namespace {

// The hidden window and every Draw use this one size, so the layout scale stays the same in all
// three benchmarks.
constexpr int kW = 1280, kH = 720;

// Anchors and pivot share one point, so sizeDelta is the whole size and anchoredPosition is the
// offset from the parent's same corner. It adds the RectTransform itself, so callers pass a newly
// created object.
tw::ui::RectTransform& Place(tw::GameObject& o, float x, float y, float w, float h) {
    auto& rt = o.AddComponent<tw::ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {w, h};
    rt.anchoredPosition = {x, y};
    return rt;
}

void BuildScreen(tw::Engine& e) {
    auto& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<tw::ui::Canvas>();
    auto& scaler = canvas.AddComponent<tw::ui::CanvasScaler>();
    scaler.uiScaleMode = tw::ui::ScaleMode::ScaleWithScreenSize;
    // Everything below is placed to fit this 1280 by 800 space, not the 720-pixel window: the last
    // icon ends at 20 + 60 * 19 + 56 = 1216 across and 756 up.
    scaler.referenceResolution = {1280, 800};
    scaler.screenMatchMode = tw::ui::ScreenMatchMode::Expand;
    std::vector<std::uint8_t> px(64 * 64 * 4, 200);
    for (int i = 0; i < 20; ++i) {
        // Each icon registers its picture under its own name, so the screen refers to 20 separate
        // pictures although their pixels are the same.
        tw::Pictures::Of(e).Set(e, "icon" + std::to_string(i), 64, 64, px);
        auto& o = e.CreateObject("Icon" + std::to_string(i), &canvas);
        Place(o, 20.0f + 60.0f * static_cast<float>(i), 700, 56, 56);
        o.AddComponent<tw::ui::Image>().sprite = tw::Sprite{"icon" + std::to_string(i)};
    }
    for (int i = 0; i < 60; ++i) {
        auto& b = e.CreateObject("Button" + std::to_string(i), &canvas);
        // Six columns by ten rows, the row taken by integer division: button 59 sits at column 5,
        // row 9, from (1020, 620) to (1210, 670), clear of the icons at 700 and the list at 1230.
        Place(b, 20.0f + 200.0f * static_cast<float>(i % 6), 80.0f + 60.0f * static_cast<float>(i / 6), 190, 50);
        b.AddComponent<tw::ui::Image>().color = {0.15f, 0.45f, 0.25f, 1};
        b.AddComponent<tw::ui::Button>();
        auto& label = e.CreateObject("Text", &b);
        label.AddComponent<tw::ui::RectTransform>().Stretch();
        auto& t = label.AddComponent<tw::ui::Text>();
        t.text = "WEAPON " + std::to_string(i);
        t.fontSize = 24;
        t.alignment = tw::ui::TextAnchor::MiddleCenter;
    }
    auto& view = e.CreateObject("List", &canvas);
    Place(view, 1230, 80, 40, 600);
    view.AddComponent<tw::ui::RectMask>();
    for (int i = 0; i < 40; ++i) {
        auto& row = e.CreateObject("Row" + std::to_string(i), &view);
        // Rows stand 30 apart in a view 600 high: row 19 ends at 598 and still fits, while rows 20
        // to 39 start at 600 or beyond, so half the list lies outside the mask.
        Place(row, 0, 30.0f * static_cast<float>(i), 40, 28).gameObject().AddComponent<tw::ui::Image>();
    }
}

enum class Screen { None, Menu, Hud };

// `Screen::None`: the clear and finish alone, the floor the pass sits on.
void Run(benchmark::State& state, Screen screen) {
    const bool drawUi = screen != Screen::None;
    tw::Log::SetStderr(false);
    // The zero keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    // Covers a failed window as well as a failed context, which is why the window is checked again
    // before it is destroyed.
    if (!context) {
        state.SkipWithError("no GL context");
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    {
        // The inner scope ends the renderer and engine while the GL context still exists. The
        // engine is given pointers to prefs and assets, so both are declared before it and outlive
        // it.
        tw::FileAssets assets{TW_SOURCE_DIR "/assets"};
        Content content;
        tw::MemoryPrefs prefs;
        tw::Engine engine({.prefs = &prefs, .assets = &assets, .seed = 3});
        if (screen == Screen::Hud) {
            content = Scenes::LoadGameContent(assets);
            Scenes::RegisterAll(engine, content);
            engine.LoadSceneNow(Scenes::Splash);
            engine.RunFrames(1);
            AdsManager::instance()->Personal();
            // The choice of story and level goes into the prefs before the story scene is loaded.
            prefs.SetInt(StaticKey::LastStoryIndex, 0);
            prefs.SetInt(StaticKey::LevelToPlay, 1);
            prefs.SetInt(Keys::LastLevelIndex(0), 0);
            engine.LoadSceneNow(content.stories.at(0).storySceneName);
        } else {
            // Screen::None builds this scene too and differs only inside the timed loop.
            engine.RegisterScene("Bench", BuildScreen);
            engine.LoadSceneNow("Bench");
        }
        engine.RunFrames(2);
        tw::render::UiRenderer ui(engine, std::filesystem::path(TW_SOURCE_DIR) / "assets");
        ui.Draw(kW, kH);  // the glyphs and sprites uploaded once
        for (auto _ : state) {
            glClear(GL_COLOR_BUFFER_BIT);
            if (drawUi) ui.Draw(kW, kH);
            // Waits for the queued GL work, so that an iteration includes the drawing and not just
            // the issuing of calls.
            glFinish();
        }
        // Read while the renderer still exists; it describes the last pass, not a sum over the
        // iterations.
        if (drawUi) state.counters["draw_calls"] = ui.lastDrawCalls();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
void BM_ClearOnly(benchmark::State& state) { Run(state, Screen::None); }
void BM_MenuSizedScreen(benchmark::State& state) { Run(state, Screen::Menu); }
void BM_LevelHud(benchmark::State& state) { Run(state, Screen::Hud); }
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuSizedScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelHud)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
