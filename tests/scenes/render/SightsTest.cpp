// The player's sights read from the pixels: each gun raised to its own
// sight shows its mark on the screen centre with the view clear above it;
// the crosshair's open centre leaves a distant figure whole; tracers are
// short streaks that travel.
#include <algorithm>
#include <cmath>
#include <functional>

#include "RenderFixture.h"
#include "platform/Effects.h"
#include "platform/Visual.h"

namespace rendertest {
namespace {

int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

// The focal length of the world's view, in pixels, for a frame `height` high.
float Focal(float fovDegrees, int height) {
    return 0.5f * static_cast<float>(height) / std::tan(0.5f * fovDegrees * tw::kDegToRad);
}

// Pixels where two frames of one view differ by more than `threshold`.
struct Changed {
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    double sx = 0, sy = 0;
    float Diagonal() const { return count ? std::hypot(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)) : 0; }
    float Cx() const { return static_cast<float>(sx / count); }
    float Cy() const { return static_cast<float>(sy / count); }
};
Changed Diff(const tw::render::Frame& a, const tw::render::Frame& b, int threshold,
             const std::function<bool(int, int)>& within = nullptr) {
    Changed c;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (within && !within(x, y)) continue;
            const auto *p = a.At(x, y), *q = b.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) <= threshold) continue;
            ++c.count;
            c.x0 = std::min(c.x0, x), c.y0 = std::min(c.y0, y), c.x1 = std::max(c.x1, x), c.y1 = std::max(c.y1, y);
            c.sx += x, c.sy += y;
        }
    }
    return c;
}

template <int W, int H>
class Sized : public RenderFixture {
protected:
    Sized() : RenderFixture(W, H) {}
    int first(tw::WeaponKind kind) {
        for (int i = 0; i < Weapons().weaponCount(); ++i)
            if (Weapons().weapon(i).stats.kind == kind) return i;
        return -1;
    }
    void Hold(int slot) {
        Weapons().weapon(slot).owned = true;
        ASSERT_TRUE(Weapons().SelectWeapon(slot));
    }
    // Frames drawn as a window draws them, so the held gun's motion settles.
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            Draw();
        }
    }
    void QuietLevel() {
        for (int i = 0; i < EnemyCount(); ++i) tw::npc::EnemyObject(i)->SetActive(false);
        engine().Find("gameControllerUi")->SetActive(false);
    }
    tw::Camera& Cam() { return PlayerPart(tw::kFpsCamera).template Get<tw::Camera>(); }

    // A dark person-sized box in the sky at 60 m on the screen's centre,
    // the carbine held: its pixels are the same with the crosshair up as
    // without it.
    void CheckCrosshairLeavesAFigureWhole() {
        EnterStory(0);
        QuietLevel();
        const tw::WeaponStats& held = Weapons().currentWeapon().stats;
        ASSERT_GT(held.range, 60.0f) << held.name;
        Look().SetAngles(-25, 0);
        Frames(1);
        Draw();  // the camera takes the window's shape
        const tw::Vec3 eye = Cam().transform().position();
        const tw::Quat rot = Cam().transform().rotation();
        tw::GameObject& figure = engine().CreateObject("TestFigure");
        figure.transform().SetPosition(eye + rot.Forward() * 60.0f);
        figure.transform().SetRotation(rot);
        auto& v = figure.AddComponent<tw::MeshVisual>();
        v.size = {0.5f, 1.8f, 0.3f};
        v.color = {0.1f, 0.1f, 0.12f};
        Frames(1);
        const tw::render::Frame withCross = Draw(("crosshair_" + std::to_string(width_)).c_str());
        Character().crosshair().SetActive(false);
        const tw::render::Frame bare = Draw();
        figure.SetActive(false);
        const tw::render::Frame empty = Draw();

        const float cx = width_ * 0.5f, cy = height_ * 0.5f;
        const float tall = Focal(Cam().fieldOfView, height_) * 1.8f / 60.0f;
        auto nearCentre = [&](int x, int y) {
            return std::fabs(x + 0.5f - cx) < tall * 3 && std::fabs(y + 0.5f - cy) < tall * 3;
        };
        const Changed fig = Diff(bare, empty, 30, nearCentre);
        EXPECT_NEAR(fig.y1 - fig.y0 + 1, tall, 3.0f) << "the figure is person-sized";
        ASSERT_GT(fig.count, 0.5f * tall * tall * 0.5f / 1.8f);
        // Every pixel of the figure, and a pixel round it, is untouched.
        auto onFigure = [&](int x, int y) {
            return x >= fig.x0 - 1 && x <= fig.x1 + 1 && y >= fig.y0 - 1 && y <= fig.y1 + 1;
        };
        EXPECT_EQ(Diff(withCross, bare, 6, onFigure).count, 0) << "crosshair pixels on the figure";
        // The crosshair is there, centred, and hugs the figure rather than sprawling.
        const Changed marks = Diff(withCross, bare, 30);
        EXPECT_GT(marks.count, 40);
        EXPECT_LT(marks.Diagonal(), tall * 4.5f);
        EXPECT_NEAR(marks.Cx(), cx - 0.5f, 1.0f);
        EXPECT_NEAR(marks.Cy(), cy - 0.5f, 1.0f);
    }
};

using Sights = Sized<960, 540>;

// The mark on the line of sight: a red dot or a bead is centred on the
// screen's centre, a post's tip sits on it.
enum class Mark { Dot, Tip, Bead };

TEST_F(Sights, EachGunRaisedShowsItsMarkOnTheCentreWithTheViewClearAboveIt) {
    EnterStory(0);
    QuietLevel();
    struct Case {
        tw::WeaponKind kind;
        Mark mark;
        float clear;  // radians round the centre that show only the sky (above the line for posts)
    } cases[] = {
        {tw::WeaponKind::Rifle, Mark::Dot, 0.09f},     // the carbine: a red dot in its tube
        {tw::WeaponKind::Pistol, Mark::Tip, 0.15f},    // notch and post
        {tw::WeaponKind::Smg, Mark::Tip, 0.018f},      // inside the front post's hood
        {tw::WeaponKind::Shotgun, Mark::Bead, 0.15f},  // a bead on the rib
    };
    const float cx = width_ * 0.5f - 0.5f, cy = height_ * 0.5f - 0.5f;  // the centre, in pixel indexes
    for (const Case& c : cases) {
        const int slot = first(c.kind);
        SCOPED_TRACE(slot);
        ASSERT_GE(slot, 0);
        Hold(slot);
        Look().SetAngles(-35, 0);  // the sky, above every prop
        Weapons().SetScoped(true);
        ASSERT_TRUE(Weapons().scoped());
        ASSERT_FALSE(Weapons().throughScope());
        Settle(45);
        const std::string name = "sight_" + Weapons().currentWeapon().stats.name;
        const tw::render::Frame f = Draw(name.c_str());
        const float held = Focal(55.0f, height_);  // the held gun's own view
        const float r = c.clear * held;
        const Rgb sky = At(f, static_cast<int>(cx), static_cast<int>(cy + 5));
        EXPECT_GT(Brightness(sky), 200) << "sky above the mark";
        int blocked = 0, looked = 0;
        for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
            for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
                const float dx = x - cx, dy = y - cy;
                if (dx * dx + dy * dy > r * r || (std::fabs(dx) <= 4 && std::fabs(dy) <= 4)) continue;
                if (c.mark != Mark::Dot && dy < 4) continue;  // the post and rib are below the line
                ++looked;
                if (At(f, x, y).Diff(sky) > 60) ++blocked;
            }
        }
        EXPECT_GT(looked, 20);
        EXPECT_EQ(blocked, 0) << "of " << looked << " pixels round the centre";

        // The mark: the pixels near the centre of its colour (a red dot, a
        // brass bead, a black post) against the blue sky.
        auto isMark = [&](const Rgb& p) {
            switch (c.mark) {
                case Mark::Dot: return p.r > p.g + 80;
                case Mark::Bead: return p.r > p.b + 40;
                case Mark::Tip: break;
            }
            return Brightness(p) < Brightness(sky) - 200;
        };
        Changed m;
        for (int y = static_cast<int>(cy) - 8; y <= static_cast<int>(cy) + 8; ++y) {
            for (int x = static_cast<int>(cx) - 5; x <= static_cast<int>(cx) + 6; ++x) {
                if (!isMark(At(f, x, y))) continue;
                ++m.count;
                m.x0 = std::min(m.x0, x), m.y0 = std::min(m.y0, y), m.x1 = std::max(m.x1, x), m.y1 = std::max(m.y1, y);
                m.sx += x, m.sy += y;
            }
        }
        ASSERT_GT(m.count, 3) << "no mark at the centre";
        EXPECT_NEAR(m.Cx(), cx, 1.0f);
        if (c.mark == Mark::Tip) {
            EXPECT_NEAR(static_cast<float>(m.y1), cy, 1.5f) << "the post's tip";
        } else {
            EXPECT_NEAR(m.Cy(), cy, 1.0f);
            EXPECT_LT(m.y1 - m.y0, 12) << "a dot, not a bar";
        }
        if (c.mark == Mark::Dot) {
            const Rgb dot = At(f, static_cast<int>(std::lround(m.Cx())), static_cast<int>(std::lround(m.Cy())));
            EXPECT_GT(dot.r, 200);
            EXPECT_GT(dot.r, dot.g + 120) << "red";
        }
        Weapons().SetScoped(false);
        Settle(20);
    }
}

TEST_F(Sights, TheSniperRifleKeepsItsScope) {
    EnterStory(0);
    int sniper = first(tw::WeaponKind::Sniper);
    ASSERT_GE(sniper, 0);
    Hold(sniper);
    Weapons().SetScoped(true);
    EXPECT_TRUE(Weapons().throughScope());
    Weapons().SelectWeapon(first(tw::WeaponKind::Rifle) >= 0 ? first(tw::WeaponKind::Rifle) : sniper);
    EXPECT_FALSE(Weapons().scoped()) << "a switch lowers the gun";
    const int grenade = tw::kGrenadeSlot;
    Weapons().weapon(grenade).owned = true;
    ASSERT_TRUE(Weapons().SelectWeapon(grenade));
    Weapons().SetScoped(true);
    EXPECT_FALSE(Weapons().scoped()) << "a grenade is not aimed down a sight";
}

using CrosshairWide = Sized<1280, 800>;
using CrosshairSquarer = Sized<1024, 768>;

TEST_F(CrosshairWide, LeavesAFigureAtSixtyMetresWhole) { CheckCrosshairLeavesAFigureWhole(); }
TEST_F(CrosshairSquarer, LeavesAFigureAtSixtyMetresWhole) { CheckCrosshairLeavesAFigureWhole(); }

// Shots announced in view, each drawn by this renderer and by a second one
// that never heard of it: the difference is the tracer alone (and the
// shooter's muzzle flash, or the player's own gun kicking, left out).
TEST_F(Sights, TracersAreShortStreaksThatTravel) {
    EnterStory(0);
    QuietLevel();
    Look().SetAngles(-12, 0);
    Settle(2);
    tw::render::Renderer plain(engine(), std::string(TW_SOURCE_DIR) + "/assets");
    const tw::Vec3 eye = Cam().transform().position();
    const tw::Quat rot = Cam().transform().rotation();
    auto point = [&](float right, float up, float ahead) {
        return eye + rot.Right() * right + rot.Up() * up + rot.Forward() * ahead;
    };
    const float focal = Focal(Cam().fieldOfView, height_);
    const float cx = width_ * 0.5f, cy = height_ * 0.5f;
    auto screen = [&](const tw::Vec3& p) {
        const tw::Vec3 v = p - eye;
        const float z = tw::Dot(v, rot.Forward());
        return std::pair<float, float>{cx + focal * tw::Dot(v, rot.Right()) / z, cy + focal * tw::Dot(v, rot.Up()) / z};
    };
    struct Case {
        const char* what;
        tw::EffectEvent shot;
        bool moves;  // across the view, not along the line of sight
    } cases[] = {
        {"across the view", {tw::EffectKind::Shot, point(-60, 4, 70), point(60, 4, 70)}, true},
        {"at the player", {tw::EffectKind::Shot, point(-8, 1, 80), eye - tw::Vec3{0, 0.3f, 0}}, false},
        {"just past the player", {tw::EffectKind::Shot, point(-8, 1, 80), point(0.6f, 0, 0)}, false},
        {"the player's own", {tw::EffectKind::Shot, eye, point(0, 0, 150)}, false},
    };
    cases[3].shot.byPlayer = true;
    const float cap = 0.06f * static_cast<float>(height_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto origin = screen(c.shot.from);
        auto tracerOnly = [&](int x, int y) {
            if (c.shot.byPlayer) return std::fabs(x - cx) < 0.1f * height_ && std::fabs(y - cy) < 0.1f * height_;
            return std::hypot(x - origin.first, y - origin.second) > 10.0f;
        };
        engine().Slot<tw::EffectQueue>().Push(c.shot);
        int seen = 0;
        std::vector<std::pair<float, float>> at;
        for (int frame = 0; frame < 20; ++frame) {
            Frames(1);
            const tw::render::Frame f = Draw(frame == 2 ? (std::string("tracer_") + c.what).c_str() : nullptr);
            plain.Draw(width_, height_);
            const Changed d = Diff(f, tw::render::ReadFrame(width_, height_), 40, tracerOnly);
            if (d.count == 0) continue;
            ++seen;
            EXPECT_LT(d.Diagonal(), cap) << "frame " << frame;
            at.emplace_back(d.Cx(), d.Cy());
        }
        EXPECT_GE(seen, 1) << "the tracer shows";
        if (!c.moves) continue;
        ASSERT_GE(at.size(), 3u);
        for (std::size_t i = 1; i < at.size(); ++i) {
            EXPECT_GT(std::hypot(at[i].first - at[i - 1].first, at[i].second - at[i - 1].second), 10.0f)
                << "between sightings " << i - 1 << " and " << i;
        }
    }
}

}  // namespace
}  // namespace rendertest
