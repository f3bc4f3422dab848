/*
 * Runs the settings panel: tabs, sliders, switches, ad consent and key bindings. The values live
 * outside it, in PlayerPrefs, the display, the ads package and the binding editor; the toggles
 * write there and then call Refresh, which redraws from those sources. Update catches changes made
 * elsewhere, moving the volume sliders to the stored levels and redrawing the bindings when the
 * editor's state differs from the one last drawn. Sliders are set without notifying, so a redraw
 * does not come back as a user's change.
 */
#include "game/menu/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/menu/ActionTitles.h"
#include "game/menu/UpdateUI.h"
#include "game/menu/MenuSupport.h"
#include "game/menu/SettingKeys.h"
#include "game/state/StaticKey.h"
#include "platform/Ads.h"
#include "platform/Display.h"
#include "platform/InputBindings.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Sound.h"
#include "platform/player/OnScreenControls.h"
#include "platform/player/PlayerControls.h"

namespace {

using tw::ui::Color;

constexpr Color kOn{0.20f, 0.48f, 0.28f, 1};
constexpr Color kOff{0.22f, 0.29f, 0.36f, 1};
constexpr Color kTabShown{0.90f, 0.68f, 0.20f, 1};
constexpr Color kTabHidden{0.17f, 0.21f, 0.25f, 1};
// Same values as kOff, just as kListening equals kTabShown, but changing one of a pair leaves the
// other as it is.
constexpr Color kBindFace{0.22f, 0.29f, 0.36f, 1};
constexpr Color kListening{0.90f, 0.68f, 0.20f, 1};
constexpr Color kConflict{0.62f, 0.20f, 0.18f, 1};

// The button face behind a value's text.
void Face(const tw::Ref<tw::ui::Text>& text, Color color) {
    // An unset text, or one whose parent has no image, is passed over, so a row can be left out of
    // the scene.
    if (!text) return;
    if (tw::GameObject* parent = text->gameObject().parent()) {
        if (auto* image = parent->GetComponent<tw::ui::Image>()) image->color = color;
    }
}

void SetValue(const tw::Ref<tw::ui::Text>& text, const std::string& value, bool on) {
    if (!text) return;
    text->text = value;
    Face(text, on ? kOn : kOff);
}

void SetOnOff(const tw::Ref<tw::ui::Text>& text, bool on) { SetValue(text, on ? "ON" : "OFF", on); }

// Non-finite values are caught before the clamp because a NaN would pass through it unchanged.
// Infinity therefore gives 0, not 1.
float Level(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

// May be null, which each caller in this file tests before use.
tw::BindingEditor* Editor() { return tw::InputBindings::Of(tw::Engine::Get()).editor(); }

// The pad walks with its left stick, which no binding names.
bool Walks(tw::InputAction a) {
    using A = tw::InputAction;
    return a == A::MoveForward || a == A::MoveBack || a == A::MoveLeft || a == A::MoveRight;
}

std::string Joined(const std::vector<tw::InputAction>& actions) {
    std::string out;
    for (tw::InputAction a : actions) out += (out.empty() ? "" : ", ") + ActionTitle(a);
    return out;
}

}  // namespace

void SettingsPanel::Bind(tw::Operations<SettingsPanel>& ops) {
    // The names are plain text to whoever binds a button, as in MenuSupport::AddRow, so renaming
    // one here breaks a binding that still uses the old name, with no compile error.
    ops.Add("ShowTab", &SettingsPanel::ShowTab)
        .Add("SoundVolumeChanged", &SettingsPanel::SoundVolumeChanged)
        .Add("MusicVolumeChanged", &SettingsPanel::MusicVolumeChanged)
        .Add("ScopeSensitivityChanged", &SettingsPanel::ScopeSensitivityChanged)
        .Add("ToggleInvertLookY", &SettingsPanel::ToggleInvertLookY)
        .Add("ToggleFullScreen", &SettingsPanel::ToggleFullScreen)
        .Add("ToggleVsync", &SettingsPanel::ToggleVsync)
        .Add("NextFrameCap", &SettingsPanel::NextFrameCap)
        .Add("ToggleFrameRate", &SettingsPanel::ToggleFrameRate)
        .Add("NextOnScreenControls", &SettingsPanel::NextOnScreenControls)
        .Add("PersonalisedAds", &SettingsPanel::PersonalisedAds)
        .Add("NonPersonalisedAds", &SettingsPanel::NonPersonalisedAds)
        .Add("RebindKey", &SettingsPanel::RebindKey)
        .Add("RebindPad", &SettingsPanel::RebindPad)
        .Add("ResetControls", &SettingsPanel::ResetControls);
    ops.Field("soundVolume", &SettingsPanel::soundVolume)
        .Field("musicVolume", &SettingsPanel::musicVolume)
        .Field("scopeSensitivity", &SettingsPanel::scopeSensitivity)
        .Field("invertLookY", &SettingsPanel::invertLookY)
        .Field("fullScreen", &SettingsPanel::fullScreen)
        .Field("vsync", &SettingsPanel::vsync)
        .Field("frameCap", &SettingsPanel::frameCap)
        .Field("frameRate", &SettingsPanel::frameRate)
        .Field("onScreenControls", &SettingsPanel::onScreenControls)
        .Field("consent", &SettingsPanel::consent)
        .Field("bindingHint", &SettingsPanel::bindingHint);
}

void SettingsPanel::OnEnable() {
    // A listen left over from an earlier visit is dropped, so that the next key press is not taken
    // as a new binding.
    if (auto* editor = Editor()) editor->CancelListen();
    ShowTab(0);
}

void SettingsPanel::ShowTab(int index) {
    // An index outside the tabs lands on the nearest end: -1 shows tab 0, and kTabs shows the last
    // one.
    index = std::clamp(index, 0, kTabs - 1);
    if (index != shownTab_) MenuSupport::Click();
    shownTab_ = index;
    // A listen may go on only while tab 1 is shown; leaving that tab ends it, so a key pressed
    // elsewhere does not change a binding.
    if (auto* editor = Editor(); editor && index != 1) editor->CancelListen();
    for (int i = 0; i < kTabs; ++i) {
        if (pages.at(i)) pages.at(i)->SetActive(i == index);
        if (tabs.at(i)) tabs.at(i)->color = i == index ? kTabShown : kTabHidden;
    }
    Refresh();
}

void SettingsPanel::Update() {
    // The ON / OFF pairs write the volumes too: the sliders follow.
    const float sounds = Level(tw::PlayerPrefs::GetFloat(StaticKey::GlobalSoundsVolume, 1.0f));
    const float music = Level(tw::PlayerPrefs::GetFloat(StaticKey::GlobalMusicVolume, 1.0f));
    // The slider is touched only on a difference. Level matters here as well: a stored NaN would
    // compare unequal in every frame.
    if (soundVolume && soundVolume->value() != sounds) soundVolume->SetValueWithoutNotify(sounds);
    if (musicVolume && musicVolume->value() != music) musicVolume->SetValueWithoutNotify(music);
    if (auto* editor = Editor()) {
        // RefreshBindings records both compared values, so one change leads to one redraw. This is
        // also what replaces the "Press a key" prompt once listening ends.
        if (editor->revision() != bindingRevision_ || editor->listening() != wasListening_) RefreshBindings();
    }
}

// The fallbacks for unset keys must agree with those in the handlers. If this read InvertLookY as
// 0 by default and its toggle as 1, the first press would store 0 and the text would stay OFF.
void SettingsPanel::Refresh() {
    if (soundVolume) soundVolume->SetValueWithoutNotify(Level(tw::PlayerPrefs::GetFloat(StaticKey::GlobalSoundsVolume, 1.0f)));
    if (musicVolume) musicVolume->SetValueWithoutNotify(Level(tw::PlayerPrefs::GetFloat(StaticKey::GlobalMusicVolume, 1.0f)));
    if (scopeSensitivity) {
        scopeSensitivity->SetValueWithoutNotify(tw::PlayerPrefs::GetFloat(tw::look_keys::ScopeSensitivity, 0.5f));
    }
    SetOnOff(invertLookY, tw::PlayerPrefs::GetInt(tw::look_keys::InvertLookY, 0) != 0);
    tw::Display& display = tw::Display::Of(engine());
    SetOnOff(fullScreen, display.fullscreen());
    SetOnOff(vsync, display.vsync());
    const int cap = display.frameCap();
    // A cap of 0 or less shows as "NO CAP" in the off colour; 60 shows as "60 FPS" in the on
    // colour.
    SetValue(frameCap, cap > 0 ? std::to_string(cap) + " FPS" : "NO CAP", cap > 0);
    SetOnOff(frameRate, tw::PlayerPrefs::GetInt(SettingKeys::ShowFrameRate, 0) != 0);
    const tw::OnScreenControlsMode onScreen = tw::OnScreenControlsSetting();
    SetValue(onScreenControls, std::string(tw::OnScreenControlsLabel(onScreen)), onScreen != tw::OnScreenControlsMode::Never);
    if (consent) {
        tw::ads::AdsPackage& ads = tw::ads::Package();
        // Personal counts only once a choice exists, which gives three states: before a choice
        // both faces have the off colour, afterwards exactly one has the on colour. The faces are
        // updated only when the consent text is set.
        const bool chosen = ads.UserConsentWasSet(), personal = chosen && ads.UserConsentIsPersonalised();
        consent->text = !chosen   ? "Not chosen yet: you are asked when ads first start."
                        : personal ? "Personalised ads: chosen for you from how you use apps."
                                   : "Non-personalised ads: not based on how you use apps.";
        if (personalisedFace) personalisedFace->color = personal ? kOn : kOff;
        if (nonPersonalisedFace) nonPersonalisedFace->color = chosen && !personal ? kOn : kOff;
    }
    RefreshBindings();
}

void SettingsPanel::RefreshBindings() {
    tw::BindingEditor* editor = Editor();
    // -1 stands for no editor. The rows then keep their texts, while the hint below is still
    // written.
    bindingRevision_ = editor ? editor->revision() : -1;
    wasListening_ = editor && editor->listening();
    for (const BindingRow& row : bindingRows) {
        if (!editor) break;
        const std::string key = editor->Label(row.action, tw::InputDevice::KeyboardMouse);
        const std::string pad = editor->Label(row.action, tw::InputDevice::Gamepad);
        const auto keyClash = editor->Conflicts(row.action, tw::InputDevice::KeyboardMouse);
        const auto padClash = editor->Conflicts(row.action, tw::InputDevice::Gamepad);
        if (row.key) row.key->text = key.empty() ? "-" : key;
        // An action without a pad binding shows "-", except the four walking ones, which show the
        // stick that moves the player.
        if (row.pad) row.pad->text = !pad.empty() ? pad : Walks(row.action) ? "Left stick" : "-";
        if (row.keyFace) row.keyFace->color = keyClash.empty() ? kBindFace : kConflict;
        if (row.padFace) row.padFace->color = padClash.empty() ? kBindFace : kConflict;
        if (row.conflict) {
            // Merges the clashes of both devices without repeating an action: if the key clashes
            // with A and B and the pad with B and C, the text names A, B and C.
            std::vector<tw::InputAction> clash = keyClash;
            for (auto a : padClash) {
                if (std::find(clash.begin(), clash.end(), a) == clash.end()) clash.push_back(a);
            }
            row.conflict->text = clash.empty() ? "" : "Also " + Joined(clash);
        }
    }
    if (bindingHint) {
        bindingHint->text = wasListening_ ? "Press the new key or button. Esc (pad: Back) cancels."
                                          : "Click a binding, then press the new key or button.";
    }
}

// Starts listening for the row's action on one device and marks the pressed cell. The row must be
// an index into bindingRows; a negative one turns into a huge size_t, which at() refuses.
void SettingsPanel::Rebind(int row, tw::InputDevice device) {
    tw::BindingEditor* editor = Editor();
    if (!editor) return;
    MenuSupport::Click();
    const BindingRow& r = bindingRows.at(static_cast<std::size_t>(row));
    editor->Listen(r.action, device);
    // This must come before the prompt is written, as it rewrites the cells' texts and colours. It
    // also restores a cell that was waiting before, and records the listening state so that the
    // next Update does not draw over the prompt for that reason.
    RefreshBindings();
    const tw::Ref<tw::ui::Text>& text = device == tw::InputDevice::Gamepad ? r.pad : r.key;
    const tw::Ref<tw::ui::Image>& face = device == tw::InputDevice::Gamepad ? r.padFace : r.keyFace;
    if (text) text->text = device == tw::InputDevice::Gamepad ? "Press a button" : "Press a key";
    if (face) face->color = kListening;
}

void SettingsPanel::RebindKey(int row) { Rebind(row, tw::InputDevice::KeyboardMouse); }
void SettingsPanel::RebindPad(int row) { Rebind(row, tw::InputDevice::Gamepad); }

void SettingsPanel::ResetControls() {
    MenuSupport::Click();
    if (auto* editor = Editor()) editor->ResetToDefaults();
    RefreshBindings();
}

void SettingsPanel::SoundVolumeChanged(float value) {
    const float v = Level(value);
    // Both writes are needed: Sound changes what is heard now, while the stored level is what
    // Update holds the slider to. Without it the slider would jump back to the old level.
    tw::PlayerPrefs::SetFloat(StaticKey::GlobalSoundsVolume, v);
    tw::Sound::SetGlobalSoundsVolume(v);
    // The ON / OFF pair tells whether anything is heard: a level above
    // nothing turns sound on, nothing turns it off, clicks included.
    const bool on = v > 0;
    // Acts only when the level crosses zero. Going from 0.4 to 0.2 changes no switch; going from
    // 0.2 to 0 stores 0, silences the UI sounds and has the refresher redraw the ON / OFF pair. UI
    // sounds are set to 1 or 0 and do not follow the level itself.
    if ((tw::PlayerPrefs::GetInt(StaticKey::SoundOnOff, 1) != 0) != on) {
        tw::PlayerPrefs::SetInt(StaticKey::SoundOnOff, on ? 1 : 0);
        tw::PlayerPrefs::SetFloat(StaticKey::GlobalUISoundsVolume, on ? 1.0f : 0.0f);
        tw::Sound::SetGlobalUISoundsVolume(on ? 1.0f : 0.0f);
        MenuSupport::Refresher().GameSettingScreenUI();
    }
}

void SettingsPanel::MusicVolumeChanged(float value) {
    const float v = Level(value);
    tw::PlayerPrefs::SetFloat(StaticKey::GlobalMusicVolume, v);
    tw::Sound::SetGlobalMusicVolume(v);
    const bool on = v > 0;
    // The same crossing test as for sounds, but the UI volume stays untouched, since it goes with
    // the sound switch.
    if ((tw::PlayerPrefs::GetInt(StaticKey::MusicOnOff, 1) != 0) != on) {
        tw::PlayerPrefs::SetInt(StaticKey::MusicOnOff, on ? 1 : 0);
        MenuSupport::Refresher().GameSettingScreenUI();
    }
}

void SettingsPanel::ScopeSensitivityChanged(float value) {
    // The floor of 0.1 keeps the scope from ceasing to turn, and a non-finite value falls back to
    // 0.5, the default that Refresh uses.
    const float v = std::isfinite(value) ? std::clamp(value, 0.1f, 1.0f) : 0.5f;
    tw::PlayerPrefs::SetFloat(tw::look_keys::ScopeSensitivity, v);
    // A slider dragged to 0.05 is put back at the stored 0.1. Setting it without notifying keeps
    // this handler from being called again.
    if (scopeSensitivity && scopeSensitivity->value() != v) scopeSensitivity->SetValueWithoutNotify(v);
}

void SettingsPanel::ToggleInvertLookY() {
    MenuSupport::Click();
    // This is the new state: a stored 0 or an unset key turns inversion on, and another value
    // turns it off.
    const bool on = tw::PlayerPrefs::GetInt(tw::look_keys::InvertLookY, 0) == 0;
    tw::PlayerPrefs::SetInt(tw::look_keys::InvertLookY, on ? 1 : 0);
    Refresh();
}

void SettingsPanel::ToggleFullScreen() {
    MenuSupport::Click();
    tw::Display& display = tw::Display::Of(engine());
    display.SetFullscreen(!display.fullscreen());
    // Refresh asks the display again, so the text shows the mode it reports, not the one
    // requested.
    Refresh();
}

void SettingsPanel::ToggleVsync() {
    MenuSupport::Click();
    tw::Display& display = tw::Display::Of(engine());
    display.SetVsync(!display.vsync());
    Refresh();
}

void SettingsPanel::NextFrameCap() {
    MenuSupport::Click();
    tw::Display& display = tw::Display::Of(engine());
    const auto at = std::find(kFrameCaps.begin(), kFrameCaps.end(), display.frameCap());
    // Takes the entry after the current one; the last wraps to the first, and a cap not in the
    // list starts at the first. In a list of 30, 60 and 0, a cap of 60 gives 0, while 0 or 45
    // gives 30. The end test comes first because at + 1 is invalid there.
    const auto next = at == kFrameCaps.end() || at + 1 == kFrameCaps.end() ? kFrameCaps.begin() : at + 1;
    display.SetFrameCap(*next);
    Refresh();
}

void SettingsPanel::ToggleFrameRate() {
    MenuSupport::Click();
    const bool on = tw::PlayerPrefs::GetInt(SettingKeys::ShowFrameRate, 0) == 0;
    tw::PlayerPrefs::SetInt(SettingKeys::ShowFrameRate, on ? 1 : 0);
    Refresh();
}

void SettingsPanel::NextOnScreenControls() {
    MenuSupport::Click();
    const int now = static_cast<int>(tw::OnScreenControlsSetting());
    // Cycles through 0, 1 and 2, so 2 goes back to 0. This relies on the modes being numbered from
    // 0 without gaps; one numbered 3 would not be reached.
    tw::SetOnScreenControlsSetting(static_cast<tw::OnScreenControlsMode>((now + 1) % 3));
    Refresh();
}

void SettingsPanel::PersonalisedAds() {
    MenuSupport::Click();
    tw::ads::Package().SetUserConsent(true);
    Refresh();
}

void SettingsPanel::NonPersonalisedAds() {
    MenuSupport::Click();
    // False is a choice in its own right: Refresh tells it from no choice at all through
    // UserConsentWasSet.
    tw::ads::Package().SetUserConsent(false);
    Refresh();
}
