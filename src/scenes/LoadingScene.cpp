// "Loading": the wait between the splash and the menu (or the training on
// a run that has not been through it), with a spinner, a breathing ring,
// two turning gears beside them and a fresh tip every second.
#include <tuple>

#include "game/flow/Loading.h"
#include "game/flow/effects/Rotate.h"
#include "game/flow/effects/RotateThis.h"
#include "scenes/FlowArt.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuild.h"

namespace Scenes {

namespace {
constexpr float kExtraWait = 1.0f;  // after the fixed three seconds
}

void BuildLoading(tw::Engine& engine) {
    EnsureFlowPictures(engine);
    auto& root = engine.CreateObject("Loading");
    auto& loading = root.AddComponent<::Loading>();
    loading.waitForSecond = kExtraWait;
    auto& canvas = ui::Canvas(engine, "Canvas", &root);
    ui::Panel(engine, canvas, "Background", {0.05f, 0.06f, 0.08f, 1});
    ui::Label(engine, canvas, "Title", "LOADING", 56, {600, 80}, {0, 200}, {0.95f, 0.78f, 0.25f, 1});

    auto& ring = ui::Picture(engine, canvas, "Ring", kRingPicture, {220, 220}, {0, 10}, {0.95f, 0.78f, 0.25f, 1});
    ring.type = tw::ui::ImageType::Filled;
    ring.fillMethod = tw::ui::FillMethod::Radial360;
    ring.SetFillAmount(0);
    loading.imageComp = ring;
    auto& spinner = ui::Picture(engine, canvas, "Spinner", kSpinnerPicture, {140, 140}, {0, 10});
    loading.rectComponent = spinner.gameObject().GetComponent<tw::ui::RectTransform>();

    // The spinner's neighbours: a gear turning on its own axes either side,
    // and a crosshair mark slowly turning about the world up axis.
    for (auto [name, x, direction] : {std::tuple{"GearLeft", -220.0f, 1.0f}, std::tuple{"GearRight", 220.0f, -1.0f}}) {
        auto& gear = ui::Picture(engine, canvas, name, kGearPicture, {80, 80}, {x, 10}, {0.55f, 0.6f, 0.65f, 1});
        auto& turn = gear.gameObject().AddComponent<RotateThis>();
        turn.SpeedOfRotation = 10;
        turn.Angles = {0, 0, 9.0f * direction};
    }
    auto& mark =
        ui::Picture(engine, canvas, "Crosshair", kCrosshairPicture, {60, 60}, {0, -150}, {0.8f, 0.3f, 0.25f, 1});
    mark.gameObject().AddComponent<Rotate>().rotationsPerSecond = 0.25f;

    loading.Tips = ui::Label(engine, canvas, "Tips", "", 26, {1000, 60}, {0, -260}, {0.85f, 0.87f, 0.9f, 1});
}

}  // namespace Scenes
