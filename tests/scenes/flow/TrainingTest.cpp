// The training range: steps, the target's bar under real shots, the
// grenade count, the countdown and the one hand-over to the menu.
#include "FlowFixture.h"
#include "game/training/HitTarget.h"
#include "game/training/Training.h"

namespace flowtest {
namespace {

class TrainingRange : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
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
};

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

TEST_F(TrainingRange, StepButtonsUnlockAMomentAfterTheirCardAppears) {
    Seconds(1.05);
    tw::GameObject& next = Only("Step1").Child("TrainingButtonClicked");
    EXPECT_FALSE(Press(next));
    Seconds(1.6);
    EXPECT_TRUE(Press(next));
    EXPECT_EQ(ShownSteps(), std::vector<std::string>{"Step2"});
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
