#pragma once
// The completed level's bonus and star rating, from the level record and
// the state at completion.
struct LevelBonus {
    int levelBouns = 0;
    int levelMedal = 0;
    int timeBouns = 0;
    int healthBouns = 0;
    int headShotBouns = 0;
    int totalBouns = 0;
    float starScore = 0;
    int stars = 0;

    static LevelBonus Compute(int levelCashReward, int levelMedalReward, float timeToCompleteLevel, float levelTime,
                              float hitPoints, int levelHeadShots);
    // 1 below 33.3, 2 below 66.6, else 3 (also for a score that is no number).
    static int StarsFor(float score);
};
