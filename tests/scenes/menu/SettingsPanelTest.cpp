// The settings beyond the on/off pairs: the tabs, the volume sliders kept in
// step with the pairs, the display rows, the frame-rate counter and the ads
// consent changed after the first answer.
#include "MenuFixture.h"

#include "engine/ui/UiLayout.h"
#include "game/flow/FrameRateCounter.h"
#include "game/menu/SettingsPanel.h"
#include "platform/Ads.h"
#include "platform/Display.h"

namespace {

using menutest::MenuFixture;

// Works the settings panel through its own methods and sliders, then checks the stored values, the
// texts shown and the platform state that should follow. Open enters the menu, shows the screen
// and runs one frame, so a test begins with a panel that has already updated. A change made with a
// slider or panel method is checked straight away, but a slider that must follow an on/off button
// is read only after another frame.
class SettingsPanelTest : public MenuFixture {
protected:
    void Open() {
        EnterMenu();
        Controller().GoToSettingScreen();
        Frames(1);
    }
    SettingsPanel& Panel() { return Controller().settingScreen->Get<SettingsPanel>(); }
    std::string Value(const tw::Ref<tw::ui::Text>& t) { return t->text; }
};

TEST_F(SettingsPanelTest, OneTabAtATimeAndTheScreenOpensOnTheFirst) {
    Open();
    // Tab 0 is showing at the start, so it comes last and every call makes a real change.
    for (int tab : {1, 2, 3, 0}) {
        Panel().ShowTab(tab);
        for (int i = 0; i < SettingsPanel::kTabs; ++i) EXPECT_EQ(Shown(Panel().pages.at(i)), i == tab) << tab << i;
    }
    Panel().ShowTab(3);
    Controller().BackToMenuScreen();
    Controller().GoToSettingScreen();
    EXPECT_EQ(Panel().shownTab(), 0);
    EXPECT_TRUE(Shown(Ui().soundOn->gameObject())) << "the pairs are on the first tab";
}

TEST_F(SettingsPanelTest, VolumeSlidersAndThePairsAgree) {
    Open();
    Panel().soundVolume->SetValue(0.4f);
    EXPECT_FLOAT_EQ(GetFloat("GlobalSoundsVolume"), 0.4f);
    // The default of 1 lets this pass whether the slider wrote the flag or left it unset; only a
    // stored 0 would fail.
    EXPECT_EQ(GetInt("SoundOnOff", 1), 1);
    Panel().soundVolume->SetValue(0);
    EXPECT_EQ(GetInt("SoundOnOff"), 0) << "nothing heard is sound off";
    EXPECT_FLOAT_EQ(GetFloat("GlobalUISoundsVolume"), 0);
    EXPECT_TRUE(Shown(Ui().soundOff->gameObject()));
    ASSERT_TRUE(Ui().soundOff->Press());  // shows "OFF": pressing turns it on, at full level
    // The slider takes up the button's change on the next frame. It returns to 1, not to the 0.4
    // set earlier.
    Frames(1);
    EXPECT_FLOAT_EQ(Panel().soundVolume->value(), 1);
    Panel().musicVolume->SetValue(0.25f);
    EXPECT_FLOAT_EQ(GetFloat("GlobalMusicVolume"), 0.25f);
    ASSERT_TRUE(Ui().musicOn->Press());  // off
    Frames(1);
    EXPECT_FLOAT_EQ(Panel().musicVolume->value(), 0);
    EXPECT_EQ(GetInt("MusicOnOff"), 0);
}

TEST_F(SettingsPanelTest, DisplayRowsAndTheFrameRateCounter) {
    Open();
    Panel().ShowTab(2);
    auto& display = tw::Display::Of(engine());
    Panel().ToggleFullScreen();
    EXPECT_TRUE(display.fullscreen());
    EXPECT_EQ(Value(Panel().fullScreen), "ON");
    std::vector<std::string> caps;
    // One press per entry goes once round the list, so the last press returns to the starting "NO
    // CAP", which the display holds as 0.
    for (std::size_t i = 0; i < SettingsPanel::kFrameCaps.size(); ++i) {
        Panel().NextFrameCap();
        caps.push_back(Value(Panel().frameCap));
    }
    EXPECT_EQ(caps, (std::vector<std::string>{"30 FPS", "60 FPS", "120 FPS", "144 FPS", "240 FPS", "NO CAP"}));
    EXPECT_EQ(display.frameCap(), 0);
    Panel().NextOnScreenControls();
    EXPECT_EQ(Value(Panel().onScreenControls), "ALWAYS");
    EXPECT_EQ(GetInt("TwOnScreenControls"), 1);

    auto& counter = Only("FrameRateCounter").Get<FrameRateCounter>();
    EXPECT_FALSE(Shown(counter.badge));
    Panel().ToggleFrameRate();
    // A little over a second, about 66 fixed steps, before the counter's figure is read.
    Seconds(1.1);
    EXPECT_TRUE(Shown(counter.badge));
    EXPECT_EQ(counter.label->text, "60 FPS") << "the fixed step runs 60 frames a second";
    // Three window shapes, 16:10, 4:3 and 16:9; the badge's place is worked out for each size
    // without resizing the window.
    for (tw::ui::Vec2 window : {tw::ui::Vec2{1280, 800}, tw::ui::Vec2{1024, 768}, tw::ui::Vec2{1920, 1080}}) {
        const tw::ui::Rect r = tw::ui::ScreenRect(counter.badge->Get<tw::ui::RectTransform>(), window);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= window.x && r.y + r.height <= window.y)
            << "the badge sits whole in a " << window.x << " x " << window.y << " window";
    }
}

TEST_F(SettingsPanelTest, TheConsentCanBeChangedAndSaysWhatIsChosen) {
    Open();  // answered "personalise" at the splash
    Panel().ShowTab(3);
    // The search minds capitals, so "Non-personalised ads" with its small p would not match here.
    EXPECT_NE(Value(Panel().consent).find("Personalised ads"), std::string::npos);
    Panel().NonPersonalisedAds();
    EXPECT_EQ(GetInt("ads.consent"), 0);
    // The choice must reach the ads package as well as the store, where 0 means non-personalised
    // and 1 personalised.
    EXPECT_FALSE(tw::ads::Package().UserConsentIsPersonalised());
    EXPECT_NE(Value(Panel().consent).find("Non-personalised"), std::string::npos);
    Panel().PersonalisedAds();
    EXPECT_EQ(GetInt("ads.consent"), 1);
}

}  // namespace
