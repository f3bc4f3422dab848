#include "game/ads/IsRewardedVideoAvailable.h"

#include "game/ads/AdsManager.h"

void IsRewardedVideoAvailable::Update() {
    AdsManager* ads = AdsManager::instance();
    const bool available = ads && ads->CheckRewardedVideoAvaliable();
    // By index: showing a child runs its OnEnable, which may add children.
    for (int i = 0; i < gameObject().childCount(); ++i) {
        tw::GameObject& child = gameObject().GetChild(i);
        if (child.activeSelf() != available) child.SetActive(available);
    }
}
