#pragma once
// The settings screen beyond its sound, music, graphics, auto-fire and
// sensitivity rows: the tabs that group them, the volume sliders, the look
// and display choices, the key bindings and the advertising consent. Sits
// on the settings screen; showing the screen opens its first tab with every
// row read from the store.
#include <array>
#include <vector>

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class SettingsPanel final : public tw::Behaviour<SettingsPanel> {
public:
    static constexpr int kTabs = 4;  // General, Controls, Display, Privacy
    static void Bind(tw::Operations<SettingsPanel>& ops);

    std::array<tw::Ref<tw::GameObject>, kTabs> pages;
    std::array<tw::Ref<tw::ui::Image>, kTabs> tabs;
    tw::Ref<tw::ui::Slider> soundVolume, musicVolume, scopeSensitivity;
    tw::Ref<tw::ui::Text> invertLookY, fullScreen, vsync, frameCap, frameRate, onScreenControls;
    tw::Ref<tw::ui::Text> consent, bindingHint;
    tw::Ref<tw::ui::Image> personalisedFace, nonPersonalisedFace;

    // One rebindable action's row on the Controls tab.
    struct BindingRow {
        tw::InputAction action = tw::InputAction::Count;
        tw::Ref<tw::ui::Text> key, pad, conflict;
        tw::Ref<tw::ui::Image> keyFace, padFace;
    };
    std::vector<BindingRow> bindingRows;

    void OnEnable() override;
    void Update() override;  // the binding rows follow a key being bound

    void ShowTab(int index);
    void SoundVolumeChanged(float value);
    void MusicVolumeChanged(float value);
    void ScopeSensitivityChanged(float value);
    void ToggleInvertLookY();
    void ToggleFullScreen();
    void ToggleVsync();
    void NextFrameCap();
    void ToggleFrameRate();
    void NextOnScreenControls();
    void PersonalisedAds();
    void NonPersonalisedAds();
    void RebindKey(int row);
    void RebindPad(int row);
    void ResetControls();

    // Every row from the store, the window and the input map.
    void Refresh();
    int shownTab() const { return shownTab_; }

    // The frame caps the row cycles through; 0 is none.
    static constexpr std::array<int, 6> kFrameCaps = {0, 30, 60, 120, 144, 240};

private:
    void RefreshBindings();
    void Rebind(int row, tw::InputDevice device);
    int shownTab_ = 0;
    int bindingRevision_ = -1;
    bool wasListening_ = false;
};
