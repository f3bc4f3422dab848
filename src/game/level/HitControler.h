#pragma once
// The popup's sound and hide relay: a random hit clip each time the popup
// appears; the popup's animation end hides it again.
#include <vector>

#include "game/level/HitAnalyser.h"
#include "platform/AudioSource.h"

class HitControler final : public tw::Behaviour<HitControler> {
public:
    static void Bind(tw::Operations<HitControler>& ops);

    void OnEnable() override;
    void DeactiveObj();

    tw::Ref<HitAnalyser> hitAna;
    tw::Ref<tw::AudioSource> audioSource;
    std::vector<tw::AudioClipRef> audioclips;
};
