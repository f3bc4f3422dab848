// The training range: steps, the target's bar under real shots, the
// grenade count, the countdown and the one hand-over to the menu.
#include "FlowFixture.h"
#include "engine/backend/InputState.h"
#include "engine/backend/KeyNames.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiLayout.h"
#include "game/training/HitTarget.h"
#include "game/training/TargetReaction.h"
#include "game/training/Training.h"
#include "platform/Visual.h"

namespace flowtest {
namespace {

class TrainingRange : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Input();  // the window's input, there from the start as in a real run
        Consent();
        Enter("Training");
        engine().Step();
    }
    ::Training& Tr() { return Only("Training").Get<::Training>(); }
    tw::WeaponManager& Weapons() { return Only(tw::kPlayerObject).Child(tw::kFpsWeapons).Get<tw::WeaponManager>(); }
    // The step cards shown now, by name.
    std::vector<std::string> ShownSteps() {
        std::vector<std::string> shown;
        tw::GameObject& steps = Only("uiController");
        for (int i = 0; i < steps.childCount(); ++i) {
            if (steps.GetChild(i).activeSelf()) shown.push_back(steps.GetChild(i).name());
        }
        return shown;
    }
    // One real shot at the target with a gun dealing `damage`, then time for
    // the next trigger pull.
    void ShootTarget(float damage) {
        Weapons().currentWeapon().stats.damage = damage;
        Only(tw::kPlayerObject).Child(tw::kFpsCamera).Get<tw::PlayerLook>().AimAt(
            Only("TrainingTarget").transform().position());
        tw::ShotResult r = Weapons().Fire();
        ASSERT_TRUE(r.hit) << "the shot missed the target";
        ASSERT_EQ(r.object, &Only("TrainingTarget"));
        Seconds(1);
    }
    tw::backend::InputState& Input() { return tw::backend::InputState::Of(engine()); }
    tw::GameObject& Next(const std::string& step) { return Only(step).Child("TrainingButtonClicked"); }
    // The first step up, tried (a look around), its NEXT unlocked and seen
    // unlocked for a frame.
    void UntilStep1Waits() {
        Seconds(1.05);
        Input().MouseMotion(40, 0);
        Seconds(1.6);
        ASSERT_TRUE(Next("Step1").Get<tw::ui::Button>().interactable);
    }
    bool NextUnlocked(const std::string& step) { return Next(step).Get<tw::ui::Button>().interactable; }
    // A left click at the widget's centre through the pointer, as the window
    // hands it over while the cursor is free.
    void ClickThroughPointer(tw::GameObject& widget) {
        constexpr float kW = 1280, kH = 800;
        tw::ui::Rect r = tw::ui::ScreenRect(widget.Get<tw::ui::RectTransform>(), {kW, kH});
        auto& pointer = tw::ui::PointerDispatcher::Of(engine());
        pointer.Move(r.x + r.width / 2, kH - (r.y + r.height / 2), kW, kH);
        pointer.Button(0, true);
        pointer.Button(0, false);
    }
    float FeetHeight() { return Only(tw::kPlayerObject).Child(tw::kFpsPlayer).transform().position().y; }
    int RoundsLeft() { return Weapons().currentWeapon().bulletsLeft; }
    // The text at "object/child/...".
    std::string TextAt(const std::string& path) {
        const auto slash = path.find('/');
        tw::GameObject* o = Only(path.substr(0, slash)).FindChild(path.substr(slash + 1));
        if (!o) ADD_FAILURE() << "no " << path;
        return o ? o->Get<tw::ui::Text>().text : std::string{};
    }
};

// The figure is drawn (not just a collider), flashes and rocks back on a
// hit and settles again; the bar over its head shows what the HUD bar shows.
TEST_F(TrainingRange, TheTargetIsDrawnAndAnswersEachHitWithItsBarOverItsHead) {
    tw::GameObject& figure = Only("Figure");
    std::vector<tw::MeshVisual*> visuals;
    for (int i = 0; i < figure.childCount(); ++i) {
        if (auto* v = figure.GetChild(i).GetComponent<tw::MeshVisual>()) visuals.push_back(v);
    }
    ASSERT_GE(visuals.size(), 5u);
    EXPECT_TRUE(figure.activeInHierarchy());
    auto& fill = Only("TargetBar").Child("Fill");
    ASSERT_NE(fill.GetComponent<tw::MeshVisual>(), nullptr);
    EXPECT_FLOAT_EQ(fill.transform().localScale.get().x, 1.0f);
    const tw::Vec3 rest = visuals.front()->color;
    const tw::Vec3 headRest = Only("Head").transform().position();

    Weapons().currentWeapon().stats.damage = 100;
    Only(tw::kPlayerObject).Child(tw::kFpsCamera).Get<tw::PlayerLook>().AimAt(Only("TrainingTarget").transform().position());
    ASSERT_TRUE(Weapons().Fire().hit);
    Frames(2);
    EXPECT_NE(visuals.front()->color.x, rest.x) << "no flash";
    const tw::Vec3 headHit = Only("Head").transform().position();
    EXPECT_GT((headHit - headRest).Length(), 0.05f) << "no knock";
    // Rocked away from the player, not towards.
    const tw::Vec3 player = Only(tw::kPlayerObject).transform().position();
    EXPECT_GT((headHit - player).Length(), (headRest - player).Length());
    EXPECT_FLOAT_EQ(fill.transform().localScale.get().x, Only("enemyHit").Get<tw::ui::Image>().fillAmount());
    EXPECT_FLOAT_EQ(fill.transform().localScale.get().x, 0.75f);
    EXPECT_LT(fill.transform().localPosition.get().x, 0.0f);  // drains from the right

    Seconds(1);
    EXPECT_FLOAT_EQ(visuals.front()->color.x, rest.x);
    EXPECT_LT((Only("Head").transform().position() - headRest).Length(), 1e-3f);
    for (int i = 0; i < 3; ++i) ShootTarget(100);
    EXPECT_FALSE(fill.activeSelf()) << "an empty bar is not drawn";
}

// Each card speaks the device last used and names the keys the map binds.
TEST_F(TrainingRange, StepTextsFollowTheDeviceAndTheInputMap) {
    using D = tw::InputDevice;
    struct Case {
        D device;
        const char* step;
        const char* says;
    };
    for (const Case& c : {Case{D::KeyboardMouse, "Step1", "move the mouse"}, Case{D::KeyboardMouse, "Step1", "W A S D"},
                          Case{D::KeyboardMouse, "Step3", "click the left mouse button to shoot"},
                          Case{D::KeyboardMouse, "Step4", "click the right mouse button"},
                          Case{D::KeyboardMouse, "Step5", "press R to reload"},
                          Case{D::KeyboardMouse, "Step6", "press 1 or 2 to switch"},
                          Case{D::KeyboardMouse, "Step7", "press G to throw"},
                          Case{D::Touch, "Step1", "drag on the screen"}, Case{D::Touch, "Step3", "tap FIRE"},
                          Case{D::Touch, "Step5", "tap R"}, Case{D::Touch, "Step6", "tap SWITCH"},
                          Case{D::Gamepad, "Step1", "right stick"}, Case{D::Gamepad, "Step3", "press RT"},
                          Case{D::Gamepad, "Step4", "press LT"}, Case{D::Gamepad, "Step5", "press X"},
                          Case{D::Gamepad, "Step6", "press RB"}, Case{D::Gamepad, "Step7", "press LB"}}) {
        Input().NoteDevice(c.device);
        Tr().activeButtonIndex = std::stoi(c.step + 4) - 1;
        Tr().TrainingButtonClicked();  // shown at once, in its device's words
        EXPECT_NE(Only(c.step).Child("Text").Get<tw::ui::Text>().text.find(c.says), std::string::npos)
            << "device " << static_cast<int>(c.device) << ": " << Only(c.step).Child("Text").Get<tw::ui::Text>().text;
    }
    // The device changing under a shown card rewrites it, NEXT's key too.
    Input().NoteDevice(D::KeyboardMouse);
    Frames(1);
    EXPECT_EQ(TextAt("Step7/TrainingButtonClicked/Text"), "NEXT (Enter)");
    Input().Feed({tw::backend::InputCode::Device::Pad, 0}, true);
    Frames(1);
    EXPECT_EQ(TextAt("Step7/TrainingButtonClicked/Text"), "NEXT (A)");
    EXPECT_NE(TextAt("Step7/Text").find("press LB"), std::string::npos);
    // A rebound key shows as rebound; one bound to nothing names the HUD button.
    tw::backend::InputMap map = tw::backend::InputMap::Defaults();
    ASSERT_TRUE(map.Apply("reload = T, Pad Y\ngrenade = Pad LB").empty());
    Input().SetMap(map);
    Input().NoteDevice(D::KeyboardMouse);
    Tr().activeButtonIndex = 4;
    Tr().TrainingButtonClicked();
    EXPECT_NE(TextAt("Step5/Text").find("press T to reload"), std::string::npos) << TextAt("Step5/Text");
    Tr().TrainingButtonClicked();
    Tr().activeButtonIndex = 6;
    Tr().TrainingButtonClicked();
    EXPECT_NE(TextAt("Step7/Text").find("click G on the screen"), std::string::npos) << TextAt("Step7/Text");
}

// The real window's fault: the mouse was captured all the time, so a click
// on NEXT fired the gun instead.
TEST_F(TrainingRange, AWaitingStepFreesTheCursorAndAClickOnNextAdvancesWithoutFiring) {
    Seconds(1.05);
    EXPECT_TRUE(Input().mouseLookActive()) << "a card whose NEXT is still locked: the player tries the step";
    ASSERT_NO_FATAL_FAILURE(UntilStep1Waits());
    Frames(1);
    ASSERT_FALSE(Input().mouseLookActive());
    const int rounds = RoundsLeft();
    ClickThroughPointer(Next("Step1"));
    Frames(2);
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step2"});
    EXPECT_EQ(RoundsLeft(), rounds);
    EXPECT_TRUE(Input().mouseLookActive()) << "captured again to look and shoot";
    EXPECT_TRUE(Only(tw::kPlayerObject).Get<tw::PlayerControls>().enabled());
}

// Enter, keypad Enter, Space and pad A press a waiting NEXT, with no jump and
// no shot; while NEXT is still locked, Space is a jump and no step goes by.
TEST_F(TrainingRange, EnterSpaceOrPadAPressAWaitingNextWithoutJumpingOrFiring) {
    using tw::backend::InputCode;
    const InputCode space = *tw::backend::ParseKeyName("space");
    Seconds(1.05);
    Frames(30);  // on the ground
    const float ground = FeetHeight();
    Input().Feed(space, true);
    Input().Feed(space, false);
    Seconds(0.25);
    EXPECT_GT(FeetHeight(), ground + 0.2f) << "Space jumps while NEXT is locked";
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step1"});
    Seconds(3.5);  // landed, and NEXT unlocked for a player who does not try the step

    const InputCode keys[] = {*tw::backend::ParseKeyName("return"), *tw::backend::ParseKeyName("keypad enter"), space,
                              InputCode{InputCode::Device::Pad, 0}};
    int shown = 1;
    for (const InputCode& key : keys) {
        ASSERT_TRUE(Next("Step" + std::to_string(shown)).Get<tw::ui::Button>().interactable);
        const float before = FeetHeight();
        const int rounds = RoundsLeft();
        Input().Feed(key, true);
        Input().Feed(key, false);
        Seconds(0.25);
        ++shown;
        EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step" + std::to_string(shown)})
            << tw::backend::InputMap::CodeName(key);
        EXPECT_LT(FeetHeight(), before + 0.05f) << tw::backend::InputMap::CodeName(key) << " also jumped";
        EXPECT_EQ(RoundsLeft(), rounds);
        Tr().TraningTimeReset();  // four untried steps outlast the countdown
        Seconds(::Training::kStepGiveUpSeconds);
    }
}

// A step asks the player to try what it teaches before it lets them go on;
// one who does not is let on after a while.
TEST_F(TrainingRange, AStepsNextUnlocksOnceTheStepIsTriedOrAfterAWhile) {
    Seconds(1.05);
    ASSERT_EQ(ShownSteps(), std::vector<std::string>{"Step1"});  // look around
    Seconds(2);
    EXPECT_FALSE(NextUnlocked("Step1"));
    Input().MouseMotion(40, 0);
    Frames(1);
    EXPECT_TRUE(NextUnlocked("Step1"));

    Tr().TrainingButtonClicked();
    Tr().TrainingButtonClicked();
    ASSERT_EQ(ShownSteps(), std::vector<std::string>{"Step3"});  // fire
    Frames(1);
    const tw::backend::InputCode trigger{tw::backend::InputCode::Device::Mouse, 0};
    Input().Feed(trigger, true);  // tried at once: still a moment to read the card
    Input().Feed(trigger, false);
    Seconds(1);
    EXPECT_FALSE(NextUnlocked("Step3"));
    Seconds(0.6);
    EXPECT_TRUE(NextUnlocked("Step3"));

    Tr().TrainingButtonClicked();  // scope, never tried
    Seconds(3.9);
    EXPECT_FALSE(NextUnlocked("Step4"));
    Seconds(0.2);
    EXPECT_TRUE(NextUnlocked("Step4"));
}

TEST_F(TrainingRange, TheSwitchButtonIsLabelledAsInLevels) {
    EXPECT_EQ(TextAt("trainingScreen/TouchControls/NextWeapon/Text"), "SWITCH");
}

TEST_F(TrainingRange, WithNoInputTheFirstStepComesAfterASecondAndTheMenuAfterTwenty) {
    EXPECT_EQ(Text("TraningTimeEnd"), "Training End In 20 Sec");
    EXPECT_TRUE(ShownSteps().empty());
    EXPECT_EQ(GetInt("RunOnlyOnce"), 0);
    Seconds(1.05);
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step1"});
    Seconds(18.8);
    EXPECT_TRUE(Active("trainingScreen"));
    EXPECT_EQ(engine().activeSceneName(), "Training");
    RunUntilLeaving("Training", 2);
    EXPECT_EQ(engine().activeSceneName(), "Menu");
    EXPECT_EQ(GetInt("RunTraining"), 1);
}

TEST_F(TrainingRange, CompletionRunsOnceWhileTheMenuLoads) {
    SetInt("RunTraining", 0);
    const int loads = engine().sceneLoadCount();
    Seconds(20.05);
    ASSERT_TRUE(Tr().completed());
    EXPECT_EQ(GetInt("RunTraining"), 1);
    EXPECT_FALSE(Active("trainingScreen"));
    EXPECT_TRUE(Active("loadingScreen"));
    EXPECT_TRUE(Active("Tips"));
    EXPECT_FALSE(Text("Tips").empty());
    // Still below zero on the frames until the menu replaces the scene: no
    // second completion writes the flag again.
    SetInt("RunTraining", 0);
    while (engine().activeSceneName() == "Training") {
        EXPECT_EQ(Text("loadingScreenProgress").back(), '%');
        engine().Step();
    }
    EXPECT_EQ(GetInt("RunTraining"), 0);
    EXPECT_EQ(engine().sceneLoadCount(), loads + 1);
}

TEST_F(TrainingRange, TheCountdownRoundsHalvesToEven) {
    for (auto [left, shown] : {std::pair{7.5f, "8"}, std::pair{6.5f, "6"}, std::pair{19.99f, "20"},
                               std::pair{0.4f, "0"}}) {
        EXPECT_EQ(::Training::CountdownLine(left), std::string("Training End In ") + shown + " Sec");
    }
}

// 100 a hit takes a quarter of the bar; the hit that empties it advances a
// step, and so does every hit after it.
TEST_F(TrainingRange, HundredDamageHitsDrainTheBarThenEachHitAdvancesAStep) {
    Seconds(1.05);  // Step1 up
    auto& bar = Only("enemyHit").Get<tw::ui::Image>();
    for (int i = 0; i < 3; ++i) ShootTarget(100);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.25f);
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step1"});
    ShootTarget(100);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step2"});
    ShootTarget(100);
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step3"});
}

TEST_F(TrainingRange, OneHugeHitEmptiesTheBarAndAdvancesOneStep) {
    Seconds(1.05);  // Step1 up
    ShootTarget(400);
    EXPECT_FLOAT_EQ(Only("enemyHit").Get<tw::ui::Image>().fillAmount(), 0.0f);
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step2"});
}

TEST_F(TrainingRange, PastTheLastStepTheLastStaysShown) {
    const int steps = Only("uiController").childCount();
    ASSERT_EQ(steps, 7);
    for (int i = 0; i < steps + 3; ++i) Tr().TrainingButtonClicked();
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step7"});
}

TEST_F(TrainingRange, TheGrenadeCountFollowsTheKitsGrenadeSlot) {
    const std::string start = std::to_string(Weapons().weapon(tw::kGrenadeSlot).ammo);
    EXPECT_NE(start, "0");
    EXPECT_EQ(Text("TotalGrenadeCountText"), start);
    ASSERT_TRUE(Weapons().ThrowGrenade());
    engine().Step();
    const std::string after = std::to_string(Weapons().weapon(tw::kGrenadeSlot).ammo);
    EXPECT_EQ(Text("TotalGrenadeCountText"), after);
    EXPECT_EQ(Text("UITotalGrenadeCountText"), after);
    EXPECT_NE(after, start);
}

TEST_F(TrainingRange, TheRangeArmsTwoGunsToSwitchBetween) {
    const int first = Weapons().currentWeaponIndex();
    ASSERT_TRUE(Weapons().NextWeapon());
    EXPECT_NE(Weapons().currentWeaponIndex(), first);
    EXPECT_NE(Weapons().currentWeaponIndex(), tw::kGrenadeSlot);
}

TEST(HitTargetAlone, WithoutATrainingControllerItLogsAndChangesNothing) {
    tw::test::TestEngine t;
    t.Load("Bare", [](tw::Engine& e) { e.CreateObject("Target").AddComponent<HitTarget>(); });
    tw::LogCapture log;
    t.engine.Find("Target")->Get<HitTarget>().ApplyDamage(50);
    EXPECT_EQ(log.Count(tw::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no Training controller"));
}

}  // namespace
}  // namespace flowtest
