#pragma once
// The simulated ad networks, as config.json's "ads" section describes them.
#include <set>
#include <string>
#include <vector>

#include "platform/Ads.h"
#include "platform/Json.h"

namespace tw {
class Assets;
}

namespace tw::ads {

struct NetworkConfig {
    std::string id;
    float loadDelay = 0;  // real seconds from a request to a filled ad
    float fillRate = 1;   // chance that a load brings an ad, 0..1
    std::set<AdKind> kinds;
};

struct AdsConfig {
    std::vector<NetworkConfig> networks;  // in mediation order
    float rewardedSeconds = 15;           // length of a rewarded video
    float closeAfterSeconds = 3;          // before an interstitial can be closed
};

// A network entry that is not well formed is left out with one error line
// naming it ("config.json: ads.networks[1].fillRate: ..."); the rest stay.
AdsConfig ParseAdsConfig(const Json& config);
// The "ads" section of config.json; no networks when it is missing.
AdsConfig LoadAdsConfig(const Assets* assets);

}  // namespace tw::ads
