// Value widgets: the image fill, the slider's range and announcements,
// the toggle's state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"

using namespace tw;
using tw::test::UiTest;

namespace {

TEST(ImageFill, EverySetIsClampedToZeroOne) {
    struct Case {
        float set, expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Infinities clamp to the nearer end, but NaN compares false with everything, so a clamp has
    // to settle it on purpose: here it must read back as 0.
    const Case cases[] = {{0.35f, 0.35f}, {0, 0},   {1, 1},   {-0.5f, 0},
                          {1.7f, 1},      {inf, 1}, {-inf, 0}, {std::nanf(""), 0}};
    test::TestEngine t;
    t.Load("S", [](Engine& e) { e.CreateObject("Health").AddComponent<ui::Image>(); });
    auto& image = t.engine.Find("Health")->Get<ui::Image>();
    // An image nobody has set starts full.
    EXPECT_EQ(image.fillAmount(), 1.0f);
    for (const Case& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.expected) << c.set;
    }
}

class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        slider = &Widget("Aim").AddComponent<ui::Slider>();
        // Added before any listener a test adds, so each value is recorded before a later handler
        // can set the slider again.
        slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
    }
    ui::Slider* slider = nullptr;
    std::vector<float> seen;
};

TEST_F(SliderTest, ValueStaysInRangeAndOnlyChangesAreAnnounced) {
    // The slider starts at 0, below the new minimum, so this moves it to 0.1 and announces that.
    slider->SetRange(0.1f, 0.9f);
    EXPECT_EQ(slider->value(), 0.1f);  // moved into the new range, and said so
    // Clamped to 0.9 and announced; the next call asks for 0.9 again and stays silent.
    slider->SetValue(0.95f);
    slider->SetValue(0.9f);
    // NaN falls to the minimum, which is the last 0.1 in the list; the silent set after it adds
    // nothing.
    slider->SetValue(std::nanf(""));
    slider->SetValueWithoutNotify(0.02f);
    EXPECT_EQ(slider->value(), 0.1f);
    slider->SetRange(5, -5);  // reversed: taken in order
    EXPECT_EQ(slider->minValue(), -5);
    EXPECT_EQ(slider->maxValue(), 5);
    EXPECT_EQ(seen, (std::vector<float>{0.1f, 0.9f, 0.1f}));

    seen.clear();
    slider->SetRange(0, 10);
    // The value was still 0.1; rounding it to 0 is the first announcement in the second list.
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->value(), 4);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    // 0.26 of 0..10 is 2.6, rounded to 3.
    slider->SetNormalizedValue(0.26f);
    EXPECT_EQ(slider->value(), 3);
    // Rounding 0.8 would give 1, outside the range, so the limit wins over whole numbers.
    slider->SetRange(0.2f, 0.8f);  // no whole number inside: clamped only
    EXPECT_EQ(slider->value(), 0.8f);
    EXPECT_EQ(seen, (std::vector<float>{0, 4, 3, 0.8f}));
}

TEST_F(SliderTest, HandlerThatSnapsTheSliderSettlesAndARunawayOneIsCut) {
    // The settings screen's pattern: store the clamped value, then show
    // the stored value on the slider, which announces once more.
    float stored = 0;
    slider->onValueChanged.AddListener([&](float v) {
        stored = std::fmin(std::fmax(v, 0.1f), 0.9f);
        slider->SetValue(stored);
    });
    // 0.95 is announced, the handler sets 0.9, and that second announcement sets 0.9 again, which
    // is no change and ends the chain.
    slider->SetValue(0.95f);
    EXPECT_EQ(stored, 0.9f);
    EXPECT_EQ(slider->value(), 0.9f);
    EXPECT_EQ(seen, (std::vector<float>{0.95f, 0.9f}));

    ui::Slider& runaway = Widget("Runaway").AddComponent<ui::Slider>();
    // 1 asks for 0 and 0 asks for 1, so each announcement causes another and only the slider's own
    // limit stops it.
    runaway.onValueChanged.AddListener([&](float v) { runaway.SetValue(1 - v); });
    LogCapture log;
    runaway.SetValue(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Slider on \"Canvas/Runaway\": handlers keep raising the event"));
}

TEST_F(UiTest, ToggleAnnouncesChangesAndPressFlipsIt) {
    ui::Toggle& toggle = Widget("Auto").AddComponent<ui::Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(toggle.isOn());
    // Already on, so nothing is announced; the silent switch off then makes the next set a real
    // change.
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(true);
    // A press turns it off, announces false and also selects the toggle.
    EXPECT_TRUE(toggle.Press());
    EXPECT_EQ(Selected(), &toggle.gameObject());
    toggle.interactable = false;
    // A refused press leaves both the state and the list alone.
    EXPECT_FALSE(toggle.Press());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
