#pragma once
// The full-screen cross-promotion ad, built in code each time it is shown:
// a dimmed backdrop, the feature picture of a randomly drawn advertised
// game (tap: its store link) and a small close button. Lives for the run.
#include <optional>
#include <string>

#include "platform/Singleton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

class CrossPromotion final : public tw::Behaviour<CrossPromotion> {
public:
    static CrossPromotion* instance() { return tw::PersistentSingleton<CrossPromotion>::instance(); }
    static void Bind(tw::Operations<CrossPromotion>& ops);

    void Awake() override { tw::PersistentSingleton<CrossPromotion>::Register(*this); }

    void ShowAd();
    void CloseAd();
    void FGurlLinkClicked();
    std::optional<std::string> LoadImage(const std::string& path);

    // The last overlay built.
    tw::Ref<tw::GameObject> overlay;
    tw::Ref<tw::ui::Canvas> myCanvas;
    tw::Ref<tw::GameObject> FG_BG;
    tw::Ref<tw::GameObject> featureGraphic;
    tw::Ref<tw::ui::Image> image;
    tw::Ref<tw::GameObject> closeButton;
    tw::Ref<tw::GameObject> closeText;
};
