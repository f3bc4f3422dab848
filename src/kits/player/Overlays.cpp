#include "kits/player/Overlays.h"

#include <algorithm>
#include <cmath>

#include "platform/AppFacts.h"
#include "platform/Ui.h"
#include "platform/player/FpsPlayer.h"
#include "platform/player/PlayerLook.h"
#include "platform/player/WeaponManager.h"

namespace tw::player {
namespace {

constexpr ui::Vec2 kReference{1280, 800};
constexpr int kUnderTheHud = -1;  // the level's canvases (and screens) draw over these
constexpr const char* kArmNames[4] = {"Left", "Right", "Up", "Down"};
constexpr float kArmDir[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

GameObject& OverlayCanvas(Engine& e, GameObject& body, const char* name) {
    GameObject& o = e.CreateObject(name, &body);
    auto& canvas = o.AddComponent<ui::Canvas>();
    canvas.sortingOrder = kUnderTheHud;
    // Sights and flashes belong to the camera's view, which fills the whole
    // window: a banner's strip does not move them off its centre.
    canvas.overReservedStrips = true;
    auto& scaler = o.AddComponent<ui::CanvasScaler>();
    scaler.uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReference;
    scaler.screenMatchMode = ui::ScreenMatchMode::Expand;
    return o;
}

GameObject& Mark(Engine& e, GameObject& parent, const char* name, ui::Vec2 size, ui::Vec2 at, ui::Color color) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().SetFixed(size, at);
    o.AddComponent<ui::Image>().color = color;
    return o;
}

GameObject& Group(Engine& e, GameObject& canvas) {
    GameObject& g = e.CreateObject("Marks", &canvas);
    g.AddComponent<ui::RectTransform>().Stretch();
    return g;
}

void Place(GameObject& o, ui::Vec2 size, ui::Vec2 at) {
    if (auto* rt = o.GetComponent<ui::RectTransform>()) rt->SetFixed(size, at);
}

// The crosshair's measures in canvas units.
struct CrossSize {
    float gap;        // centre to each arm's inner end
    float length;     // of an arm
    float thickness;  // of an arm's light core
    float edge;       // the dark outline round it
};

// One window pixel in canvas units, from the window the app last reported:
// lines are kept whole pixels wide, so none thins away on a small window.
float PixelUnits(Engine& e) {
    const ui::Vec2 screen = AppFacts::Of(e).screenSize;
    if (!(screen.x > 0 && screen.y > 0)) return 1.0f;
    return std::max(kReference.x / screen.x, kReference.y / screen.y);
}

float WholePixels(float units, float pixel) { return std::max(1.0f, std::round(units / pixel)) * pixel; }

CrossSize Measure(Engine& e, const WeaponManager& weapons, const PlayerLook& look) {
    const Camera& camera = look.camera();
    const float aspect = camera.aspect > 0 ? camera.aspect : 16.0f / 9.0f;
    // The canvas's height in units (it expands to keep the reference in
    // view), and the focal length of the view in those units.
    const float height = std::max(kReference.y, kReference.x / aspect);
    const float halfFov = std::clamp(camera.fieldOfView, 1.0f, 170.0f) * 0.5f * kDegToRad;
    const float focal = height * 0.5f / std::tan(halfFov);
    float range = kFramedDistance;
    if (weapons.weaponCount() > 0) {
        const float r = weapons.weapon(weapons.currentWeaponIndex()).stats.range;
        if (r > 0) range = std::min(range, r);
    }
    const float figure = focal * std::max(kFramedPersonHeight, kFramedPersonWidth) / range;
    const float pixel = PixelUnits(e);
    CrossSize s;
    s.thickness = WholePixels(2.0f, pixel);
    s.edge = WholePixels(1.0f, pixel);
    // The figure, centred on the aim, clears the arms with a little air; a
    // blooming spread opens the gap further, so it shows where shots go.
    const float spread = focal * std::tan(std::clamp(weapons.currentSpread(), 0.0f, 30.0f) * kDegToRad);
    s.gap = std::max({0.5f * figure + s.edge + 3.0f, spread, 8.0f});
    s.length = std::clamp(0.7f * s.gap, 9.0f, 18.0f);
    return s;
}

}  // namespace

void BuildOverlays(Engine& e, GameObject& body) {
    // The pain flash first, beneath the marks: they stay crisp over it, and
    // a veil under everything is blended into the frame's last pass.
    GameObject& pain = OverlayCanvas(e, body, "PainFlash");
    GameObject& veil = e.CreateObject("Veil", &pain);
    veil.AddComponent<ui::RectTransform>().Stretch();
    veil.AddComponent<ui::Image>().color = {0.8f, 0.05f, 0.02f, 0};

    // Four arms round an open centre, each a light core on a dark edge so it
    // reads on sky and snow as on shade. UpdateOverlays sizes them.
    GameObject& crosshair = OverlayCanvas(e, body, "Crosshair");
    GameObject& ch = Group(e, crosshair);
    const ui::Color shade{0, 0, 0, 0.6f}, light{1, 1, 1, 0.95f};
    for (int i = 0; i < 4; ++i) {
        const ui::Vec2 at{kArmDir[i][0] * 14, kArmDir[i][1] * 14};
        const ui::Vec2 size = kArmDir[i][0] != 0 ? ui::Vec2{10, 2} : ui::Vec2{2, 10};
        Mark(e, ch, "Edge", {size.x + 2, size.y + 2}, at, shade);
        Mark(e, ch, kArmNames[i], size, at, light);
    }

    // Four red ticks on the diagonals, outside the arms' gap.
    GameObject& hit = OverlayCanvas(e, body, "HitMarker");
    GameObject& hm = Group(e, hit);
    const ui::Color red{1, 0.25f, 0.2f, 1};
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            GameObject& tick = Mark(e, hm, "Mark", {10, 3}, {sx * 16, sy * 16}, red);
            tick.transform().localRotation = Quat::Euler(0, 0, sx * sy * 45.0f);
        }
    }
    hm.SetActive(false);
}

void UpdateOverlays(FpsPlayer& body, const WeaponManager* weapons, const PlayerLook* look) {
    GameObject& o = body.gameObject();
    const bool raised = weapons && weapons->scoped();
    GameObject* cross = o.FindChild("Crosshair");
    GameObject* crossMarks = cross ? cross->FindChild("Marks") : nullptr;
    if (crossMarks) crossMarks->SetActive(!raised && !body.isDead());
    GameObject* hit = o.FindChild("HitMarker");
    GameObject* hitMarks = hit ? hit->FindChild("Marks") : nullptr;
    if (hitMarks) hitMarks->SetActive(body.hitMarkerShowing());
    if (GameObject* p = o.FindChild("PainFlash")) {
        if (GameObject* veil = p->FindChild("Veil")) {
            if (auto* img = veil->GetComponent<ui::Image>()) img->color.a = 0.35f * std::clamp(body.painFlashAmount(), 0.0f, 1.0f);
        }
    }
    if (!weapons || !look) return;
    const CrossSize s = Measure(o.engine(), *weapons, *look);
    if (crossMarks && crossMarks->childCount() >= 8) {
        for (int i = 0; i < 4; ++i) {
            const float reach = s.gap + s.length * 0.5f;
            const ui::Vec2 at{kArmDir[i][0] * reach, kArmDir[i][1] * reach};
            const ui::Vec2 core = kArmDir[i][0] != 0 ? ui::Vec2{s.length, s.thickness} : ui::Vec2{s.thickness, s.length};
            Place(crossMarks->GetChild(2 * i), {core.x + 2 * s.edge, core.y + 2 * s.edge}, at);
            Place(crossMarks->GetChild(2 * i + 1), core, at);
        }
    }
    if (hitMarks) {
        // On the diagonals just beyond the arms' inner ends: clear of a
        // figure in the gap and of the arms themselves.
        const float d = (s.gap + 0.4f * s.length) * 0.7071f;
        const ui::Vec2 size{std::max(8.0f, 0.7f * s.length), s.thickness + s.edge};
        int i = 0;
        for (float sx : {-1.0f, 1.0f}) {
            for (float sy : {-1.0f, 1.0f}) {
                if (i < hitMarks->childCount()) Place(hitMarks->GetChild(i++), size, {sx * d, sy * d});
            }
        }
    }
}

}  // namespace tw::player
