// Button presses: when they count, the selected element, handler order,
// contained failures, typed arguments through bound operations, clones.
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace tw;
using tw::test::UiTest;

namespace {

// Each case spoils one condition after the button is fully set up. A refused press must return
// false, run neither binding nor listener, and leave the selection where it was.
TEST_F(UiTest, PressIsIgnoredUnlessActiveEnabledAndInteractable) {
    // The function gets both objects because one case hides the parent row and the others act on
    // the button. As a plain pointer it can't capture them.
    struct Case {
        const char* what;
        void (*spoil)(GameObject& row, ui::Button& button);
    };
    const Case cases[] = {
        {"object hidden", [](GameObject&, ui::Button& b) { b.gameObject().SetActive(false); }},
        {"parent hidden", [](GameObject& row, ui::Button&) { row.SetActive(false); }},
        {"not interactable", [](GameObject&, ui::Button& b) { b.interactable = false; }},
        {"component disabled", [](GameObject&, ui::Button& b) { b.SetEnabled(false); }},
    };
    ui::Button& other = MakeButton("Other");
    for (const Case& c : cases) {
        GameObject& row = Widget(std::string("Row ") + c.what);
        ui::Button& button = MakeButton("Btn", &row);
        button.onClick.AddBinding(*menu, "Open");
        int listened = 0;
        button.onClick.AddListener([&] { ++listened; });
        // Gives the selection a known owner first. Were nothing selected, a refused press that
        // cleared the selection would go unnoticed.
        ASSERT_TRUE(other.Press());
        journal.clear();

        c.spoil(row, button);
        EXPECT_FALSE(button.Press()) << c.what;
        EXPECT_TRUE(journal.empty()) << c.what;
        EXPECT_EQ(listened, 0) << c.what;
        EXPECT_EQ(Selected(), &other.gameObject()) << c.what;
    }
}

// Seven handlers, four of which fail: one throws, one names an unknown operation, one has lost its
// target and one listener throws. The other three must still run, in the order they were added.
TEST_F(UiTest, PressSelectsThenRunsEveryHandlerInOrderContainingFailures) {
    ui::Button& button = MakeButton("Play");
    GameObject& doomed = t.engine.CreateObject("Doomed");
    doomed.AddComponent<test::MenuProbe>().journal = &journal;
    button.onClick.AddBinding(*menu, "Open");
    button.onClick.AddBinding(*menu, "Explode");
    button.onClick.AddBinding(*menu, "Nope");
    button.onClick.AddBinding(doomed, "Open");
    button.onClick.AddBinding(*menu, "PickLevel", "3");
    button.onClick.AddListener([] { throw std::out_of_range("index 9"); });
    // Records the expected text only if the button is already selected while handlers run, which
    // fixes the order: selection first, handlers after.
    button.onClick.AddListener([&] { journal.push_back(Selected() == &button.gameObject() ? "listener sees Play" : "?"); });
    // Destroyed after the binding was made, and a frame is run so that the object is gone by the
    // time of the press. The binding must notice this and not call into a dead object.
    t.engine.Destroy(doomed);
    t.Frames(1);

    LogCapture log;
    ASSERT_TRUE(button.Press());
    EXPECT_EQ(journal, (std::vector<std::string>{"Open", "PickLevel 3", "listener sees Play"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("Button on \"Canvas/Play\": \"Menu\" has no operation Nope"));
    EXPECT_TRUE(log.Contains("Button on \"Canvas/Play\": handler Open has no target object"));
    // Listeners are numbered from zero apart from the bindings: this one is the sixth handler
    // added but listener 0.
    EXPECT_TRUE(log.Contains("Button on \"Canvas/Play\": listener 0 failed: index 9"));
}

TEST_F(UiTest, BoundOperationsReceiveTypedArguments) {
    ui::Button& level = MakeButton("Level");
    level.onClick.AddBinding(*menu, "PickLevel", "7");
    ui::Button& bad = MakeButton("Bad");
    bad.onClick.AddBinding(*menu, "PickLevel", "seven");
    ui::Slider& slider = Widget("Aim").AddComponent<ui::Slider>();
    // With no argument of its own, this binding gets the slider's new value, here 0.3.
    slider.onValueChanged.AddBinding(*menu, "SetSensitivity");
    slider.onValueChanged.AddBinding(*menu, "PickLevel", "2");  // its own argument wins over the value
    ui::Toggle& toggle = Widget("Auto").AddComponent<ui::Toggle>();
    toggle.onValueChanged.AddBinding(*menu, "SetAutoFire");

    LogCapture log;
    level.Press();
    // "seven" can't be turned into an integer, so the operation isn't called: the journal has no
    // entry for it and the log has one error.
    bad.Press();
    slider.SetValue(0.3f);
    // The first press reports off and the second on, so a new toggle starts switched on.
    toggle.Press();
    toggle.Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"PickLevel 7", "SetSensitivity 0.3", "PickLevel 2", "SetAutoFire off",
                                                 "SetAutoFire on"}));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Button on \"Canvas/Bad\": PickLevel: expected an integer, got \"seven\""));
}

// Bindings are data and are copied with the object. Listeners are code that may refer to the
// template's surroundings, so a clone starts without them.
TEST_F(UiTest, ClonedRowsKeepBindingsAndTextsButNotCodeListeners) {
    GameObject& content = Widget("Content");
    GameObject& templ = Widget("Row");
    ui::Button& button = MakeButton("Btn", &templ);
    button.onClick.AddBinding(*menu, "PickSelected");
    int templateListener = 0;
    button.onClick.AddListener([&] { ++templateListener; });
    ui::Text& label = Widget("Label", &button.gameObject()).AddComponent<ui::Text>();
    label.text = "Play";
    label.fontSize = 22;
    label.alignment = ui::TextAnchor::MiddleCenter;

    for (int i = 0; i < 3; ++i) {
        GameObject& row = t.engine.Instantiate(templ, &content);
        row.SetName(std::to_string(i));
        // Row and button get the same name, so the name recorded by PickSelected tells which clone
        // was pressed.
        row.Child("Btn").SetName(std::to_string(i));
    }
    // The label hangs under the button, two levels below the row, so Child() looks deeper than
    // direct children. Only this clone may change; clone 0 and the template are checked below.
    content.Child("1").Child("Label").Get<ui::Text>().text = "Changed";

    ui::Button& second = content.Child("2").Child("2").Get<ui::Button>();
    EXPECT_EQ(second.onClick.listenerCount(), 0u);
    ASSERT_TRUE(second.Press());
    // The binding ran in the clone's press and saw the clone's own button as selected, not the
    // template's.
    EXPECT_EQ(journal, (std::vector<std::string>{"PickSelected 2"}));
    EXPECT_EQ(templateListener, 0);

    const ui::Text& copied = content.Child("0").Child("Label").Get<ui::Text>();
    EXPECT_EQ(copied.text, "Play");
    EXPECT_EQ(copied.fontSize, 22);
    EXPECT_EQ(copied.alignment, ui::TextAnchor::MiddleCenter);
    EXPECT_EQ(label.text, "Play");
}

TEST_F(UiTest, SelectionGoesWithItsObject) {
    ui::Button& button = MakeButton("Play");
    button.Press();
    EXPECT_EQ(Selected(), &button.gameObject());
    // After the object is destroyed and a frame has passed, the selection must read as empty and
    // not point to the dead button.
    t.engine.Destroy(button.gameObject());
    t.Frames(1);
    EXPECT_FALSE(ui::EventSystem::Of(t.engine).currentSelectedGameObject());
}

TEST(UiEngine, SelectionAndPictureSizesStartEmptyInEveryEngine) {
    // Each round leaves a selection and a picture size behind in its engine, which ends with the
    // round. The second round fails if either was kept outside the engine.
    for (int run = 0; run < 2; ++run) {
        test::TestEngine t;
        EXPECT_FALSE(ui::EventSystem::current().currentSelectedGameObject()) << run;
        EXPECT_FALSE(ui::PictureSizes::Of(t.engine).Find("gun")) << run;
        t.Load("S", [](Engine& e) { e.CreateObject("Btn").AddComponent<ui::Button>(); });
        t.engine.Find("Btn")->Get<ui::Button>().Press();
        ui::PictureSizes::Of(t.engine).Set("gun", 64, 32);
    }
}

}  // namespace
