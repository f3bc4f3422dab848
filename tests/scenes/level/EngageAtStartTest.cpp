// A player who stands still at the start pose is found and shot at, in
// every level of both modes: no level leaves its enemies idle until the
// player walks up to them.
#include <string>
#include <vector>

#include "LevelFixture.h"

namespace leveltest {
namespace {

struct StartPose {
    int story;
    int level;
    bool sniper;
};

std::string CaseName(const ::testing::TestParamInfo<StartPose>& info) {
    const StartPose& p = info.param;
    return std::string(p.sniper ? "Sniper" : "Campaign") + "Story" + std::to_string(p.story + 1) + "Level" +
           std::to_string(p.level + 1);
}

std::vector<StartPose> EveryLevel() {
    std::vector<StartPose> all;
    for (bool sniper : {false, true}) {
        for (std::size_t s = 0; s < Shipped().content.stories.size(); ++s) {
            const auto& levels = Shipped().content.stories[s].allLevelInformation;
            for (std::size_t l = 0; l < levels.size(); ++l) all.push_back({static_cast<int>(s), static_cast<int>(l), sniper});
        }
    }
    return all;
}

class EngageAtStart : public LevelFixture, public ::testing::WithParamInterface<StartPose> {};

TEST_P(EngageAtStart, SomeEnemyEngagesAndHurtsAPlayerStandingStill) {
    const StartPose p = GetParam();
    if (p.sniper) {
        LoadWeaponCatalogue();
        SetInt("SniperMode", 1);
    }
    Select(p.story, p.level);
    EnterLevel(Shipped().content.stories.at(static_cast<std::size_t>(p.story)).storySceneName);
    ASSERT_GT(EnemyCount(), 0);
    const float limit = Record(p.story, p.level).timeToCompleteLevel;
    const float full = Character().hitPoints();
    bool engaged = false;
    int frames = 0;
    for (; frames < static_cast<int>(limit) * kFps; ++frames) {
        Frames(1);
        for (int i = 0; i < EnemyCount() && !engaged; ++i) engaged = Enemy(i).state() == tw::npc::EnemyState::Engaging;
        if (engaged && Character().hitPoints() < full) break;
    }
    EXPECT_TRUE(engaged) << "no enemy engaged within the " << limit << " s limit";
    EXPECT_LT(Character().hitPoints(), full) << "nobody hurt the player within the " << limit << " s limit";
    // Found early, not at the last moment: a player has time to answer.
    EXPECT_LT(frames, static_cast<int>(limit) * kFps / 2);
}

INSTANTIATE_TEST_SUITE_P(Shipped, EngageAtStart, ::testing::ValuesIn(EveryLevel()), CaseName);

}  // namespace
}  // namespace leveltest
