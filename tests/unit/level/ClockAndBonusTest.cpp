// The level clock's text and the completed level's bonus and stars.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level/LevelBonus.h"
#include "game/level/LevelClock.h"

namespace {

// Feeds fixed inputs to the clock's formatter and the bonus calculation and compares exact
// results, with no engine involved.
TEST(LevelClock, RoundsSecondsHalfToEvenAndCarriesSixty) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding comes before the split into minutes: 59.6 becomes 60 and so 01:00. Ties go to the
    // even second, negatives show as zero, and minutes may take three digits.
    for (Case c : {Case{59.6f, "01:00"}, Case{59.7f, "01:00"}, Case{0.4f, "00:00"}, Case{2.5f, "00:02"},
                   Case{3.5f, "00:04"}, Case{600.0f, "10:00"}, Case{6000.0f, "100:00"}, Case{83.4f, "01:23"},
                   Case{0.0f, "00:00"}, Case{-3.0f, "00:00"}, Case{90.0f, "01:30"}}) {
        EXPECT_EQ(LevelClock::Format(c.seconds), c.text) << c.seconds;
    }
}

TEST(LevelBonus, TheRecordCaseGivesSixHundredThirtyAndTwoStars) {
    LevelBonus b = LevelBonus::Compute(500, 5, 120.0f, 47.9f, 73.6f, 2);
    EXPECT_EQ(b.levelBouns, 500);
    // Time and health drop to whole tens, 47.9 to 40 and 73.6 to 70; with 500 and 20 they add up
    // to 630.
    EXPECT_EQ(b.timeBouns, 40);
    EXPECT_EQ(b.healthBouns, 70);
    EXPECT_EQ(b.headShotBouns, 20);
    EXPECT_EQ(b.totalBouns, 630);
    EXPECT_EQ(b.levelMedal, 5);
    // The mean of two percentages: 47.9 of 120 is 39.92, and (39.92 + 73.6) / 2 is 56.76.
    EXPECT_NEAR(b.starScore, 56.76f, 0.01f);
    EXPECT_EQ(b.stars, 2);
}

TEST(LevelBonus, StarThresholds) {
    EXPECT_EQ(LevelBonus::Compute(0, 0, 100, 100, 100, 0).stars, 3);
    EXPECT_EQ(LevelBonus::Compute(0, 0, 100, 10, 10, 0).stars, 1);
    EXPECT_EQ(LevelBonus::StarsFor(33.3f), 2);
    EXPECT_EQ(LevelBonus::StarsFor(66.6f), 3);
    // NaN compares false with any limit, yet the expected result is three stars.
    EXPECT_EQ(LevelBonus::StarsFor(std::nanf("")), 3);
    // After a save-level reward hit points can exceed 100.
    EXPECT_EQ(LevelBonus::Compute(0, 0, 100, 0, 150, 0).healthBouns, 150);
}

}  // namespace
