/*
 * Passes banner requests straight to the ads package as Smart banners at the top or bottom; the
 * _FB variants name the Facebook network, while the plain ones leave the network to the package.
 */
#include "game/ads/AdsManager.h"

using tw::ads::BannerPosition;
using tw::ads::BannerType;

void AdsManager::ShowBannerTop() { tw::ads::Package().ShowBanner(BannerPosition::Top, BannerType::Smart); }
void AdsManager::ShowBannerBottom() { tw::ads::Package().ShowBanner(BannerPosition::Bottom, BannerType::Smart); }

void AdsManager::ShowBannerTop_FB() {
    tw::ads::Package().ShowBanner(tw::ads::kFacebook, BannerPosition::Top, BannerType::Smart);
}

void AdsManager::ShowBannerBottom_FB() {
    tw::ads::Package().ShowBanner(tw::ads::kFacebook, BannerPosition::Bottom, BannerType::Smart);
}

void AdsManager::HideBanner() { tw::ads::Package().HideBanner(); }
