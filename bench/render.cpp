// The whole frame of a level (logic, render, a one-pixel read-back and the
// swap, as the reference probe's frame ends) at 1280x720 with twenty
// enemies in view, on high and on low graphics, against a bare reference
// frame of 300 lit cubes drawn one call each, measured in the same run and
// context. Prints median and P99 of each, the ratios against their targets,
// and the process's peak memory.
// Run on llvmpipe as: LP_NUM_THREADS=2 build/bench/bench_render
#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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
    BenchLevel() : LevelRun(0, 1) {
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

}  // namespace

int main() {
    // The reference probe's window: SDL's default 16-bit depth buffer and no
    // stencil. A packed 24/8 depth-stencil buffer makes the cubes' frame
    // about a fifth slower on llvmpipe, which would flatter every ratio.
    tw::test::GlTestContext gl(kWidth, kHeight, 16);
    if (!gl.ok()) {
        std::printf("render bench: no GL context (%s)\n", gl.error().c_str());
        return 1;
    }
    std::printf("renderer: %s, LP_NUM_THREADS=%s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                getenv("LP_NUM_THREADS") ? getenv("LP_NUM_THREADS") : "(unset)");
    ReferenceFrame reference;
    const long contextKb = PeakMemoryKb();
    BenchLevel level;
    const long levelKb = PeakMemoryKb();
    tw::render::Renderer renderer(*level.engine, TW_SOURCE_DIR "/assets");
    double stepMs = 0;
    int steps = 0;
    auto levelFrame = [&] {
        const auto t0 = Clock::now();
        level.engine->Step();
        stepMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++steps;
        renderer.Draw(kWidth, kHeight);
    };
    level.engine->RunFrames(300);  // everyone spots the player and engages
    int inView = 0, engaged = 0;
    for (const auto& e : tw::npc::ListEnemies()) {
        ++inView;
        engaged += e.state == tw::npc::EnemyState::Engaging ? 1 : 0;
    }

    auto referenceFrame = [&] { reference.Draw(); };
    level.prefs.SetInt(StaticKey::GraphicHighLow, 1);
    const auto [refHigh, high] = MeasureInTurn(gl, referenceFrame, levelFrame);
    const long highKb = PeakMemoryKb();
    // A level frame as measured, to look at.
    auto shoot = [&](const char* name) {
        const char* shots = getenv("TW_SHOTS_DIR");
        if (!shots) return;
        levelFrame();
        tw::render::WritePng(tw::render::ReadFrame(kWidth, kHeight), std::string(shots) + "/" + name);
    };
    shoot("bench_high.png");
    level.prefs.SetInt(StaticKey::GraphicHighLow, 0);
    const auto [refLow, low] = MeasureInTurn(gl, referenceFrame, levelFrame);
    shoot("bench_low.png");

    std::printf("enemies %d (engaged %d), %d frames each at %dx%d, each level frame after a reference frame\n", inView,
                engaged, kFrames, kWidth, kHeight);
    std::printf("%-16s %9s %9s %12s %12s %8s\n", "frame", "median", "p99", "median/ref", "p99/ref", "target");
    auto row = [](const char* name, const Figures& f, const Figures& ref, const char* target) {
        std::printf("%-16s %7.2fms %7.2fms %12.2f %12.2f %8s\n", name, f.median, f.p99, f.median / ref.median,
                    f.p99 / ref.p99, target);
    };
    row("reference", refHigh, refHigh, "");
    row("high", high, refHigh, "<= 3.0");
    row("reference", refLow, refLow, "");
    row("low", low, refLow, "<= 1.5");
    std::printf("cpu a frame (all threads): high %.2f ms against %.2f (%.2fx), low %.2f ms against %.2f (%.2fx)\n",
                high.cpu, refHigh.cpu, high.cpu / refHigh.cpu, low.cpu, refLow.cpu, low.cpu / refLow.cpu);
    std::printf("logic step: %.2f ms a frame on average\n", stepMs / steps);
    std::printf("peak memory %.1f MB (target <= 120 MB): %.1f MB with the GL driver and context alone, %.1f MB once the "
                "level was loaded headless, %.1f MB after the high frames\n",
                static_cast<double>(PeakMemoryKb()) / 1024.0, static_cast<double>(contextKb) / 1024.0,
                static_cast<double>(levelKb) / 1024.0, static_cast<double>(highKb) / 1024.0);
    const bool ok = high.median <= 3 * refHigh.median && high.p99 <= 3 * refHigh.p99 &&
                    low.median <= 1.5 * refLow.median && low.p99 <= 1.5 * refLow.p99;
    std::printf("%s\n", ok ? "within targets" : "OVER TARGET");
    return 0;
}
