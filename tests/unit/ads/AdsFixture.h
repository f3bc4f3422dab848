#pragma once
// A headless engine whose assets hold a config.json with the given ad
// networks, for the ads package and facade tests.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "TestEngine.h"
#include "MemoryAssets.h"

namespace adstest {

using tw::test::MemoryAssets;

// Two networks, the Facebook one second in mediation order; both fill at
// once after their delay.
inline constexpr const char* kTwoNetworks = R"({"ads": {"rewardedSeconds": 15, "networks": [
    {"id": "AdMob", "loadDelay": 1.0, "fillRate": 1, "kinds": ["banner", "interstitial", "rewarded"]},
    {"id": "Facebook", "loadDelay": 2.0, "fillRate": 1, "kinds": ["interstitial", "rewarded"]}]}})";

struct AdsEngine {
    explicit AdsEngine(std::string config = kTwoNetworks) {
        assets.files["config.json"] = std::move(config);
    }
    MemoryAssets assets;
    tw::test::TestEngine t{1, &assets};
};

}  // namespace adstest
