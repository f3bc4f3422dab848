#pragma once
// The whole scene chain from the shipped content on a headless engine: the
// splash with its long-lived objects, then whatever scene a test walks to.
#include <gtest/gtest.h>

#include <string>

#include "ShippedContent.h"
#include "game/content/GameData.h"
#include "platform/PlayerKit.h"

namespace flowtest {

using tw::test::Shipped;

class FlowFixture : public tw::test::ShippedGameTest {
protected:
    void SetUp() override { StartAtSplash(); }
    // The consent panel answered; no ads unless a test asks for them.
    void Consent() {
        ASSERT_NO_FATAL_FAILURE(AnswerConsent());
        NoAds();
    }
    // Frames until the active scene is another than `from` (at most `seconds`).
    void RunUntilLeaving(const std::string& from, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFps) && engine().activeSceneName() == from; ++i) {
            engine().Step();
        }
    }

    const Story::StoryInformation& Story(int i) { return Shipped().content.stories.at(static_cast<std::size_t>(i)); }
};

}  // namespace flowtest
