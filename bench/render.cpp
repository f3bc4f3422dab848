// The whole frame of a level (logic, render, a one-pixel read-back and the
// swap, as the reference probe's frame ends) at 1280x720 with twenty
// enemies in view, on high and on low graphics, against a bare reference
// frame of 300 lit cubes drawn one call each, measured in the same run and
// context: Story 1's first level, then each story's busiest. Prints median
// and P99 of each, the ratios against their targets, how often the level's
// shadow map was drawn, and the GL memory the game's frames add.
// Run on llvmpipe as: LP_NUM_THREADS=2 taskset -c A-C build/bench/bench_render [--first]
#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "../tests/support/GlTestContext.h"
#include "LevelRun.h"
#include "engine/app/FileAssets.h"
#include "engine/audio/MemoryAudioDevice.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlObjects.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/store/MemoryPrefs.h"
#include "game/ads/AdsManager.h"
#include "game/content/ContentLoader.h"
#include "game/level/GameController.h"
#include "game/state/StaticKey.h"
#include "kits/sound/SoundPackage.h"
#include "platform/Log.h"
#include "platform/NpcKit.h"
#include "platform/PlayerKit.h"
#include "scenes/Scenes.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUp = 30, kFrames = 300;

using Clock = std::chrono::steady_clock;

struct Figures {
    double median = 0, p99 = 0;
    double cpu = 0;  // CPU ms a frame, all threads: steadier than the wall clock on a loaded machine
};

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

Figures Summarise(std::vector<double> ms, double cpuMs) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], cpuMs / static_cast<double>(ms.size())};
}

// Reference and level frames taken in turn, so that both see the same
// machine: a shared or throttled host shifts both alike, and the ratio
// holds still where either figure alone would wander.
template <class R, class L>
std::pair<Figures, Figures> MeasureInTurn(tw::test::GlTestContext& gl, R&& reference, L&& level) {
    std::vector<double> ms[2];
    double cpu[2] = {0, 0};
    for (int i = 0; i < 2 * (kWarmUp + kFrames); ++i) {
        const int kind = i % 2;
        const double cpu0 = CpuMs();
        const auto t0 = Clock::now();
        if (kind == 0) reference();
        else level();
        unsigned char px[4];
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        gl.Swap();
        if (i < 2 * kWarmUp) continue;
        ms[kind].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        cpu[kind] += CpuMs() - cpu0;
    }
    return {Summarise(ms[0], cpu[0]), Summarise(ms[1], cpu[1])};
}

// 300 lit cubes, one draw call each: the yardstick.
class ReferenceFrame {
public:
    ReferenceFrame()
        : program_("reference",
                   "layout(location=0) in vec3 p; layout(location=1) in vec3 n; uniform mat4 mvp; uniform vec3 off;"
                   " out vec3 vn; void main(){ vn = n; gl_Position = mvp * vec4(p + off, 1.0); }",
                   "in vec3 vn; out vec4 c; void main(){ float l = max(dot(normalize(vn), normalize(vec3(0.3, 1, 0.5))),"
                   " 0.2); c = vec4(vec3(0.6, 0.5, 0.4) * l, 1); }") {
        std::vector<float> cube;
        const float s[2] = {1, -1};
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : s) {
                float quad[4][3];
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                for (int k = 0; k < 4; ++k) {
                    quad[k][axis] = sign;
                    quad[k][u] = corners[k][0];
                    quad[k][v] = corners[k][1] * sign;
                }
                for (int k : {0, 1, 2, 0, 2, 3}) {
                    float normal[3] = {0, 0, 0};
                    normal[axis] = sign;
                    cube.insert(cube.end(), {quad[k][0], quad[k][1], quad[k][2], normal[0], normal[1], normal[2]});
                }
            }
        vao_ = tw::render::gl::MakeVertexArray();
        vbo_ = tw::render::gl::MakeBuffer();
        glBindVertexArray(vao_.id());
        glBindBuffer(GL_ARRAY_BUFFER, vbo_.id());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(float)), cube.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(1);
        glBindVertexArray(0);
    }
    void Draw() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        program_.Use();
        const float f = 1.0f / std::tan(0.5f), a = static_cast<float>(kWidth) / kHeight, zn = 0.1f, zf = 500.0f;
        const float m[16] = {f / a, 0, 0, 0, 0, f, 0, 0, 0, 0, (zf + zn) / (zn - zf), -1, 0, -5, 2 * zf * zn / (zn - zf), 0};
        glUniformMatrix4fv(program_.Uniform("mvp"), 1, GL_FALSE, m);
        const GLint off = program_.Uniform("off");
        glBindVertexArray(vao_.id());
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < 300; ++i) {
            glUniform3f(off, static_cast<float>(i % 20 - 10) * 3.0f, 0, -10.0f - static_cast<float>(i / 20) * 3.0f);
            glDrawArrays(GL_TRIANGLES, 0, 36);
        }
        glBindVertexArray(0);
    }

private:
    tw::render::gl::Program program_;
    tw::render::gl::VertexArray vao_;
    tw::render::gl::Buffer vbo_;
};

struct BenchLevel : tw::bench::LevelRun {
    BenchLevel(int story, int levelToPlay) : LevelRun(story, levelToPlay) {
        // Twenty enemies in front of the player, all in view.
        tw::GameObject& templates = *engine->Find("EnemyTemplates");
        tw::GameObject& player = engine->Find(tw::kPlayerObject)->Child(tw::kFpsPlayer);
        const tw::Vec3 at = player.transform().position();
        for (int i = static_cast<int>(tw::npc::ListEnemies().size()); i < 20; ++i) {
            const float x = -12.0f + 4.0f * static_cast<float>(i % 7);
            const float z = 12.0f + 4.0f * static_cast<float>(i / 7);
            tw::npc::SpawnEnemy(templates.GetChild(i % 3), {at.x + x, 0, at.z + z}, tw::Quat::Euler(0, 180, 0));
        }
        player.Get<tw::FpsPlayer>().SetHitPoints(1e9f);
        engine->Find("GameController")->Get<GameController>().levelTime = 1e9f;
        engine->Find(tw::kPlayerObject)->Child(tw::kFpsCamera).Get<tw::PlayerLook>().SetAngles(4, 0);
    }
};

long PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}


// Each story's busiest level: the most props and enemies, which is what the
// frame's shapes grow with.
std::vector<std::pair<int, int>> BusiestLevels(const Content& content) {
    std::vector<std::pair<int, int>> out;
    for (std::size_t story = 0; story < content.layouts.size(); ++story) {
        const auto& levels = content.layouts[story].levels;
        std::size_t best = 0, most = 0;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const std::size_t n = levels[l].props.size() + levels[l].LevelEnemy.size();
            if (n > most) most = n, best = l;
        }
        if (!levels.empty()) out.emplace_back(static_cast<int>(story), static_cast<int>(best) + 1);
    }
    return out;
}

constexpr double kHighMedian = 3.2, kHighP99 = 3.5, kLowRatio = 1.8, kGlMemoryMb = 30;

struct LevelFigures {
    Figures refHigh, high, refLow, low;
    double stepMs = 0;
    int inView = 0, engaged = 0;
    long levelKb = 0, highKb = 0;
    int levelShadowMaps = 0;
};

LevelFigures Measure(tw::test::GlTestContext& gl, ReferenceFrame& reference, int story, int levelToPlay,
                     const char* shotPrefix) {
    LevelFigures out;
    BenchLevel level(story, levelToPlay);
    out.levelKb = PeakMemoryKb();
    tw::render::Renderer renderer(*level.engine, TW_SOURCE_DIR "/assets");
    int steps = 0;
    auto levelFrame = [&] {
        const auto t0 = Clock::now();
        level.engine->Step();
        out.stepMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++steps;
        renderer.Draw(kWidth, kHeight);
    };
    level.engine->RunFrames(300);  // everyone spots the player and engages
    for (const auto& e : tw::npc::ListEnemies()) {
        ++out.inView;
        out.engaged += e.state == tw::npc::EnemyState::Engaging ? 1 : 0;
    }
    auto referenceFrame = [&] { reference.Draw(); };
    level.prefs.SetInt(StaticKey::GraphicHighLow, 1);
    std::tie(out.refHigh, out.high) = MeasureInTurn(gl, referenceFrame, levelFrame);
    out.highKb = PeakMemoryKb();
    out.levelShadowMaps = renderer.stats().levelShadowMaps;
    // A level frame as measured, to look at.
    auto shoot = [&](const char* setting) {
        const char* shots = getenv("TW_SHOTS_DIR");
        if (!shots || !shotPrefix) return;
        levelFrame();
        tw::render::WritePng(tw::render::ReadFrame(kWidth, kHeight),
                             std::string(shots) + "/" + shotPrefix + "_" + setting + ".png");
    };
    shoot("high");
    level.prefs.SetInt(StaticKey::GraphicHighLow, 0);
    std::tie(out.refLow, out.low) = MeasureInTurn(gl, referenceFrame, levelFrame);
    shoot("low");
    out.stepMs /= std::max(1, steps);
    return out;
}

bool Report(const char* name, const LevelFigures& f) {
    std::printf("%s: enemies %d (engaged %d), level shadow map drawn %d times over %d high frames\n", name, f.inView,
                f.engaged, f.levelShadowMaps, kWarmUp + kFrames + 1);
    std::printf("%-16s %9s %9s %12s %12s %14s\n", "frame", "median", "p99", "median/ref", "p99/ref", "target");
    auto row = [](const char* rowName, const Figures& l, const Figures& ref, const char* target) {
        std::printf("%-16s %7.2fms %7.2fms %12.2f %12.2f %14s\n", rowName, l.median, l.p99, l.median / ref.median,
                    l.p99 / ref.p99, target);
    };
    row("reference", f.refHigh, f.refHigh, "");
    row("high", f.high, f.refHigh, "<= 3.2 / 3.5");
    row("reference", f.refLow, f.refLow, "");
    row("low", f.low, f.refLow, "<= 1.8");
    std::printf("cpu a frame (all threads): high %.2f ms against %.2f (%.2fx), low %.2f ms against %.2f (%.2fx)\n",
                f.high.cpu, f.refHigh.cpu, f.high.cpu / f.refHigh.cpu, f.low.cpu, f.refLow.cpu,
                f.low.cpu / f.refLow.cpu);
    std::printf("logic step: %.2f ms a frame on average\n\n", f.stepMs);
    return f.high.median <= kHighMedian * f.refHigh.median && f.high.p99 <= kHighP99 * f.refHigh.p99 &&
           f.low.median <= kLowRatio * f.refLow.median && f.low.p99 <= kLowRatio * f.refLow.p99;
}

}  // namespace

int main(int argc, char** argv) {
    // --first: Story 1's first level only, as before.
    const bool firstOnly = argc > 1 && std::string(argv[1]) == "--first";
    // The reference probe's window: SDL's default 16-bit depth buffer and no
    // stencil. A packed 24/8 depth-stencil buffer makes the cubes' frame
    // about a fifth slower on llvmpipe, which would flatter every ratio.
    tw::test::GlTestContext gl(kWidth, kHeight, 16);
    if (!gl.ok()) {
        std::printf("render bench: no GL context (%s)\n", gl.error().c_str());
        return 1;
    }
    std::printf("renderer: %s, LP_NUM_THREADS=%s; %d frames each at %dx%d, each level frame after a reference "
                "frame\n\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                getenv("LP_NUM_THREADS") ? getenv("LP_NUM_THREADS") : "(unset)", kFrames, kWidth, kHeight);
    ReferenceFrame reference;
    const long contextKb = PeakMemoryKb();
    const LevelFigures first = Measure(gl, reference, 0, 1, "bench");
    bool ok = Report("Story 1 level 1", first);
    // The game's GL memory: what the high frames added to the level already
    // loaded (the driver and a bare context come before either).
    const double glMb = static_cast<double>(first.highKb - first.levelKb) / 1024.0;
    std::printf("memory: %.1f MB with the GL driver and context alone, %.1f MB once the level was loaded headless, "
                "%.1f MB after the high frames: the game's GL memory %.1f MB (target <= %.0f MB)\n\n",
                static_cast<double>(contextKb) / 1024.0, static_cast<double>(first.levelKb) / 1024.0,
                static_cast<double>(first.highKb) / 1024.0, glMb, kGlMemoryMb);
    ok = ok && glMb <= kGlMemoryMb;
    if (!firstOnly) {
        const Content content = Scenes::LoadGameContent(tw::FileAssets(TW_SOURCE_DIR "/assets"));
        for (const auto& [story, levelToPlay] : BusiestLevels(content)) {
            if (story == 0 && levelToPlay == 1) continue;
            const std::string name =
                "Story " + std::to_string(story + 1) + " level " + std::to_string(levelToPlay) + " (its busiest)";
            const std::string shot = "bench_story" + std::to_string(story + 1);
            ok = Report(name.c_str(), Measure(gl, reference, story, levelToPlay, shot.c_str())) && ok;
        }
    }
    std::printf("%s\n", ok ? "within targets" : "OVER TARGET");
    return 0;
}
