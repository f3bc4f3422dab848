// The consent panel's three answers. Each starts the package and lets the
// game run again; only the first two leave a choice on record.
#include "game/ads/AdsManager.h"

void AdsManager::Personal() {
    auto& ads = tw::ads::Package();
    ads.SetUserConsent(true);
    ads.Initialize();
    engine().SetTimeScale(1);
    GDPR->SetActive(false);
}

void AdsManager::Random() {
    auto& ads = tw::ads::Package();
    ads.SetUserConsent(false);
    ads.Initialize();
    engine().SetTimeScale(1);
    GDPR->SetActive(false);
}

void AdsManager::GDPR_Cancle() {
    engine().SetTimeScale(1);
    tw::ads::Package().Initialize();
    GDPR->SetActive(false);
}
