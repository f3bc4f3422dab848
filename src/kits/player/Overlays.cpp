#include "kits/player/Overlays.h"

#include <algorithm>

#include "platform/Ui.h"
#include "platform/player/FpsPlayer.h"

namespace tw::player {
namespace {

constexpr ui::Vec2 kReference{1280, 800};
constexpr int kUnderTheHud = -1;  // the level's canvases (and screens) draw over these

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

void Mark(Engine& e, GameObject& parent, const char* name, ui::Vec2 size, ui::Vec2 at, ui::Color color) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<ui::RectTransform>().SetFixed(size, at);
    o.AddComponent<ui::Image>().color = color;
}

GameObject& Group(Engine& e, GameObject& canvas) {
    GameObject& g = e.CreateObject("Marks", &canvas);
    g.AddComponent<ui::RectTransform>().Stretch();
    return g;
}

}  // namespace

void BuildOverlays(Engine& e, GameObject& body) {
    // The pain flash first, beneath the marks: they stay crisp over it, and
    // a veil under everything is blended into the frame's last pass.
    GameObject& pain = OverlayCanvas(e, body, "PainFlash");
    GameObject& veil = e.CreateObject("Veil", &pain);
    veil.AddComponent<ui::RectTransform>().Stretch();
    veil.AddComponent<ui::Image>().color = {0.8f, 0.05f, 0.02f, 0};

    // A dark edge under each light tick keeps it readable on sky and snow.
    GameObject& crosshair = OverlayCanvas(e, body, "Crosshair");
    GameObject& ch = Group(e, crosshair);
    const ui::Color shade{0, 0, 0, 0.55f}, light{1, 1, 1, 0.95f};
    struct Tick {
        const char* name;
        ui::Vec2 size, at;
    };
    // The centre itself stays open: what is aimed at shows through.
    const Tick ticks[] = {{"Left", {14, 2}, {-14, 0}}, {"Right", {14, 2}, {14, 0}},
                          {"Up", {2, 14}, {0, 14}}, {"Down", {2, 14}, {0, -14}}};
    for (const Tick& t : ticks) {
        Mark(e, ch, "Edge", {t.size.x + 2, t.size.y + 2}, t.at, shade);
        Mark(e, ch, t.name, t.size, t.at, light);
    }

    GameObject& hit = OverlayCanvas(e, body, "HitMarker");
    GameObject& hm = Group(e, hit);
    const ui::Color red{1, 0.25f, 0.2f, 1};
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) Mark(e, hm, "Mark", {6, 6}, {sx * 22, sy * 22}, red);
    }
    hm.SetActive(false);
}

void UpdateOverlays(FpsPlayer& body, bool scoped) {
    GameObject& o = body.gameObject();
    if (GameObject* c = o.FindChild("Crosshair")) {
        if (GameObject* marks = c->FindChild("Marks")) marks->SetActive(!scoped && !body.isDead());
    }
    if (GameObject* h = o.FindChild("HitMarker")) {
        if (GameObject* marks = h->FindChild("Marks")) marks->SetActive(body.hitMarkerShowing());
    }
    if (GameObject* p = o.FindChild("PainFlash")) {
        if (GameObject* veil = p->FindChild("Veil")) {
            if (auto* img = veil->GetComponent<ui::Image>()) img->color.a = 0.35f * std::clamp(body.painFlashAmount(), 0.0f, 1.0f);
        }
    }
}

}  // namespace tw::player
