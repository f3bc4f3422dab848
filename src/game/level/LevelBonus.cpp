/*
 * Turns the level's rewards and the state at completion into bonus parts, their sum and a star
 * rating. Medals are carried along but stay out of the sum.
 */
#include "game/level/LevelBonus.h"

#include <cmath>

namespace {
// Whole tens, toward zero; out-of-range figures are held to the int range.
int Tens(float v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(static_cast<double>(v) / 10.0);
    // Held to 2e8 because the result is multiplied by ten, and 2e9 still fits an int.
    if (t > 2e8) t = 2e8;
    if (t < -2e8) t = -2e8;
    return static_cast<int>(t) * 10;
}
int WholeTens(float v) {
    if (!std::isfinite(v)) return 0;
    double whole = std::trunc(static_cast<double>(v));
    if (whole > 2e9) whole = 2e9;
    if (whole < -2e9) whole = -2e9;
    return static_cast<int>(whole) / 10 * 10;
}
}  // namespace

int LevelBonus::StarsFor(float score) {
    if (score < 33.3f) return 1;
    if (score < 66.6f) return 2;
    return 3;
}

LevelBonus LevelBonus::Compute(int levelCashReward, int levelMedalReward, float timeToCompleteLevel, float levelTime,
                               float hitPoints, int levelHeadShots) {
    LevelBonus b;
    b.levelBouns = levelCashReward;
    b.levelMedal = levelMedalReward;
    b.timeBouns = Tens(levelTime);
    b.healthBouns = WholeTens(hitPoints);
    b.headShotBouns = levelHeadShots * 10;
    b.totalBouns = b.levelBouns + b.headShotBouns + b.healthBouns + b.timeBouns;
    // Averages health and time left as percentages: 80 health with 30 of 120 seconds left gives
    // (80 + 25) / 2 = 52.5, so two stars.
    b.starScore = (hitPoints / 100.0f * 100.0f + levelTime / timeToCompleteLevel * 100.0f) * 0.5f;
    b.stars = StarsFor(b.starScore);
    return b;
}
