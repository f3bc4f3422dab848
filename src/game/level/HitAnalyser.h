#pragma once
// The head-shot popup: what was hit and the score, shown on a head shot.
#include <string>

#include "platform/Ui.h"

class HitAnalyser final : public tw::Behaviour<HitAnalyser> {
public:
    static void Bind(tw::Operations<HitAnalyser>& ops);

    void OnEnable() override { DeactiveObj(); }
    void OnSetHit(const std::string& HitPoint, int score);
    void DeactiveObj();

    tw::Ref<tw::GameObject> Obj;
    tw::Ref<tw::ui::Text> hitPointName;
    tw::Ref<tw::ui::Text> scoreValue;
};
