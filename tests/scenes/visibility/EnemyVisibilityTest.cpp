// Every enemy of every shipped level reads against its place: from the
// start pose and from the sniper pose, on high and on low graphics, an
// enemy in view (unscoped within 60 m; through the least magnifying
// sniper scope within the far clip) changes at least 16 rows and 6
// columns of the 1280 x 800 frame by a visible step, against the same
// frame drawn without its figure. The renderer draws both frames; the
// comparison covers the figure's projected box. With TW_SHOTS_DIR set, the
// frame of each figure that falls short is written there.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../level/LevelFixture.h"
#include "GlTestContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/RenderMath.h"
#include "engine/render/Renderer.h"
#include "platform/Graphics.h"
#include "platform/Physics.h"
#include "platform/Visual.h"

namespace visibilitytest {
namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr float kUnscopedRange = 60.0f;
constexpr float kStep = 0.1f;  // the smallest visible change, on 0..1 display values
constexpr int kMinRows = 16, kMinColumns = 6;
// Where the figure is put on the screen: right of and above the centre,
// clear of the crosshair, the scope's reticle lines, the held weapon and
// the HUD's edge controls.
constexpr float kOffsetX = 150.0f, kOffsetY = 60.0f;

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // window pixels from the bottom left, inclusive
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

std::vector<std::uint8_t> ReadBox(const PixelBox& b) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(b.width() * b.height() * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(b.x0, b.y0, b.width(), b.height(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// A visible step between two display colours: a luminance change of
// kStep, or a colour change of the same size (the root mean square of the
// channels' changes, which equals the luminance change for a grey).
bool Differs(const std::uint8_t* a, const std::uint8_t* b) {
    float d[3];
    for (int c = 0; c < 3; ++c) d[c] = (static_cast<float>(a[c]) - static_cast<float>(b[c])) / 255.0f;
    const float luma = 0.2126f * d[0] + 0.7152f * d[1] + 0.0722f * d[2];
    const float rms = std::sqrt((d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) / 3.0f);
    return std::fabs(luma) >= kStep || rms >= kStep;
}

struct Reading {
    int rows = 0, columns = 0;  // with at least two changed pixels each
    // How far past the rule it is: negative when it falls short.
    int Margin() const { return std::min(rows - kMinRows, columns - kMinColumns); }
};

Reading Compare(const PixelBox& b, const std::vector<std::uint8_t>& with, const std::vector<std::uint8_t>& without) {
    std::vector<int> rows(static_cast<std::size_t>(b.height())), columns(static_cast<std::size_t>(b.width()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const std::size_t i = static_cast<std::size_t>((y * b.width() + x) * 4);
            if (Differs(&with[i], &without[i])) {
                ++rows[static_cast<std::size_t>(y)];
                ++columns[static_cast<std::size_t>(x)];
            }
        }
    auto counted = [](const std::vector<int>& v) {
        return static_cast<int>(std::count_if(v.begin(), v.end(), [](int n) { return n >= 2; }));
    };
    return {counted(rows), counted(columns)};
}

tw::GameObject& RootOf(tw::GameObject& o) {
    tw::GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return *r;
}

class EnemyVisibility : public leveltest::LevelFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        if (!gl_.ok()) GTEST_SKIP() << "no GL context: " << gl_.error();
        LevelFixture::SetUp();
        // One renderer a setting, so neither recompiles its programs when
        // the setting flips back and forth.
        for (auto& r : renderers_) r = std::make_unique<tw::render::Renderer>(engine(), TW_SOURCE_DIR "/assets");
    }
    void TearDown() override {
        for (auto& r : renderers_) r.reset();
    }

    tw::PlayerLook& Look() { return PlayerPart(tw::kFpsCamera).Get<tw::PlayerLook>(); }
    tw::Camera& Cam() { return PlayerPart(tw::kFpsCamera).Get<tw::Camera>(); }

    // The sniper rifle of the smallest magnification, in hand.
    void HoldWidestScope() {
        tw::WeaponManager& w = Weapons();
        int best = -1;
        for (int i = 0; i < w.weaponCount(); ++i)
            if (w.weapon(i).stats.isSniper() && (best < 0 || w.weapon(i).stats.scopeZoom < w.weapon(best).stats.scopeZoom))
                best = i;
        ASSERT_GE(best, 0);
        w.weapon(best).owned = true;
        ASSERT_TRUE(w.SelectWeapon(best));
    }

    // Not behind cover: clear lines from the eye to the figure's head,
    // chest and knees, past the level's solids and the other enemies.
    bool InView(tw::GameObject& enemy, const tw::Vec3& eye) {
        const tw::Vec3 feet = enemy.transform().position();
        for (float h : {1.62f, 1.15f, 0.45f}) {
            const tw::Vec3 to = feet + tw::Vec3{0, h, 0};
            if (!tw::Physics::LineOfSight(eye, to, tw::MaskOf(tw::Layer::Level))) return false;
            for (const tw::RaycastHit& hit :
                 tw::Physics::RaycastAll(eye, to - eye, tw::Distance(eye, to), tw::MaskOf(tw::Layer::HitBox))) {
                if (&RootOf(*hit.object) != &enemy) return false;
            }
        }
        return true;
    }

    // The figure's shapes (limbs and rifle) projected into the window.
    PixelBox Project(tw::GameObject& enemy, bool& inFrame) {
        tw::Vec3 eye, scale;
        tw::Quat rot;
        Cam().transform().GetWorldPose(eye, rot, scale);
        const float aspect = static_cast<float>(kWidth) / kHeight;
        const tw::render::Mat4 vp =
            tw::render::Perspective(Cam().fieldOfView, aspect, Cam().nearClipPlane,
                                    std::max(Cam().nearClipPlane + 1.0f, Cam().farClipPlane)) *
            tw::render::LookFrom(eye, rot);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        inFrame = true;
        std::vector<tw::MeshVisual*> shapes;
        enemy.GetComponentsInChildren(shapes);
        for (tw::MeshVisual* v : shapes) {
            const tw::render::Affine pose = tw::render::VisualPose(v->transform(), *v);
            for (int c = 0; c < 8; ++c) {
                const tw::Vec3 corner = pose.Column(3) + pose.Column(0) * ((c & 1) ? 0.5f : -0.5f) +
                                        pose.Column(1) * ((c & 2) ? 0.5f : -0.5f) +
                                        pose.Column(2) * ((c & 4) ? 0.5f : -0.5f);
                const auto p = vp.Apply(corner);
                if (p[3] <= 0) {
                    inFrame = false;
                    continue;
                }
                const float sx = (p[0] / p[3] * 0.5f + 0.5f) * kWidth, sy = (p[1] / p[3] * 0.5f + 0.5f) * kHeight;
                x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
            }
        }
        // A pixel's margin for the anti-aliasing's reach.
        PixelBox b{static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2,
                   static_cast<int>(std::ceil(x1)) + 2, static_cast<int>(std::ceil(y1)) + 2};
        if (b.x0 < 0 || b.y0 < 0 || b.x1 >= kWidth || b.y1 >= kHeight) inFrame = false;
        return b;
    }

    void Draw(bool high) {
        SetInt(tw::kGraphicHighLowKey, high ? 1 : 0);
        renderers_[high ? 1 : 0]->Draw(kWidth, kHeight);
    }

    // The figure off, then on in each kind's dress (a spawn's kind is
    // drawn at random, so each is held to the rule), in one setting and
    // view; the least readable dress's reading, and its kind.
    Reading Measure(tw::GameObject& enemy, const PixelBox& box, bool high, const std::string& shot, std::string& kind) {
        std::vector<tw::MeshVisual*> shapes;
        enemy.GetComponentsInChildren(shapes);
        for (tw::MeshVisual* v : shapes) v->SetEnabled(false);
        Draw(high);
        const auto without = ReadBox(box);
        for (tw::MeshVisual* v : shapes) v->SetEnabled(true);
        std::vector<tw::Vec3> own;
        for (tw::MeshVisual* v : shapes) own.push_back(v->color);
        Reading worst{kHeight, kWidth};
        for (const auto& dress : Only("EnemyTemplates").children()) {
            for (tw::MeshVisual* v : shapes) {
                tw::GameObject* part = dress->FindChild(v->gameObject().name());
                if (!part) part = dress->FindChild("RightArm/" + v->gameObject().name());
                if (auto* look = part ? part->GetComponent<tw::MeshVisual>() : nullptr) v->color = look->color;
            }
            Draw(high);
            const Reading r = Compare(box, ReadBox(box), without);
            if (r.Margin() < worst.Margin()) {
                worst = r;
                kind = dress->name();
            }
            const char* dir = std::getenv("TW_SHOTS_DIR");
            if (dir && r.Margin() < 0) {
                tw::render::WritePng(tw::render::ReadFrame(kWidth, kHeight),
                                     std::string(dir) + "/" + shot + "_" + dress->name() + ".png");
            }
        }
        for (std::size_t i = 0; i < shapes.size(); ++i) shapes[i]->color = own[i];
        return worst;
    }

    // Every enemy of the level now entered, from where the player stands,
    // each view it is held to.
    void CheckEnemies(const std::string& where) {
        const tw::Vec3 eye = Look().EyePosition();
        const float farClip = Cam().farClipPlane;
        for (int i = 0; i < EnemyCount(); ++i) {
            tw::GameObject& enemy = *tw::npc::EnemyObject(i);
            const tw::Vec3 chest = *tw::npc::HitBoxPoint(i, "Spine");
            const float distance = tw::Distance(eye, chest);
            if (!InView(enemy, eye)) {
                ++covered_;
                continue;
            }
            ++inView_;
            for (bool scoped : {false, true}) {
                if (distance > (scoped ? farClip : kUnscopedRange)) continue;
                Weapons().SetScoped(scoped);
                ASSERT_EQ(Weapons().scoped(), scoped);
                Look().AimAt(chest);
                const float focal = 0.5f * kHeight / std::tan(0.5f * Cam().fieldOfView * tw::kDegToRad);
                Look().SetAngles(Look().pitch() + std::atan(kOffsetY / focal) * tw::kRadToDeg,
                                 Look().yaw() - std::atan(kOffsetX / focal) * tw::kRadToDeg);
                bool inFrame = false;
                const PixelBox box = Project(enemy, inFrame);
                ASSERT_TRUE(inFrame) << where << " enemy " << i;
                for (bool high : {true, false}) {
                    std::ostringstream name;
                    name << where << "_enemy" << i << (scoped ? "_scoped" : "") << (high ? "_high" : "_low");
                    std::string kind;
                    const Reading r = Measure(enemy, box, high, name.str(), kind);
                    ++measured_;
                    if (r.Margin() < leastReadable_.Margin()) {
                        leastReadable_ = r;
                        leastReadableName_ = name.str() + " as " + kind;
                    }
                    EXPECT_GE(r.Margin(), 0) << name.str() << " dressed as " << kind << " at " << distance << " m ("
                                             << chest.x << ", " << chest.z << "): " << r.rows << " rows and "
                                             << r.columns << " columns changed in a box of " << box.width() << " x "
                                             << box.height() << " at " << box.x0 << ", " << box.y0;
                }
            }
            Weapons().SetScoped(false);
        }
    }

    tw::test::GlTestContext gl_{kWidth, kHeight};
    std::array<std::unique_ptr<tw::render::Renderer>, 2> renderers_;
    int measured_ = 0, inView_ = 0, covered_ = 0;
    Reading leastReadable_{kHeight, kWidth};
    std::string leastReadableName_;
};

TEST_P(EnemyVisibility, EveryEnemyInViewReadsAgainstItsStory) {
    const int story = GetParam();
    const std::string scene = "Story" + std::to_string(story + 1);
    const int levels =
        static_cast<int>(leveltest::Shipped().content.layouts.at(static_cast<std::size_t>(story)).levels.size());
    for (int level = 0; level < levels; ++level) {
        for (bool sniper : {false, true}) {
            if (sniper) {
                ASSERT_NO_FATAL_FAILURE(LoadWeaponCatalogue());
            }
            SetInt("SniperMode", sniper ? 1 : 0);
            Select(story, level);
            ASSERT_NO_FATAL_FAILURE(EnterLevel(scene));
            if (!sniper) {
                ASSERT_NO_FATAL_FAILURE(HoldWidestScope());
            }
            ASSERT_NO_FATAL_FAILURE(CheckEnemies(scene + "_level" + std::to_string(level + 1) + (sniper ? "_sniper" : "")));
        }
    }
    // Most enemies stand in the open from one pose or the other: the test
    // is never passed by calling everything covered.
    EXPECT_GT(inView_, covered_);
    std::printf("%s: %d readings of %d enemies in view, %d behind cover; the least readable %s: %d rows, %d columns\n",
                scene.c_str(), measured_, inView_, covered_, leastReadableName_.c_str(), leastReadable_.rows,
                leastReadable_.columns);
}

INSTANTIATE_TEST_SUITE_P(Stories, EnemyVisibility, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& p) { return "Story" + std::to_string(p.param + 1); });

}  // namespace
}  // namespace visibilitytest
