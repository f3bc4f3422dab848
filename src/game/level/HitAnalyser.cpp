/*
 * Fills the popup's name and score texts, then shows its object; enabling this component or
 * calling DeactiveObj hides it.
 */
#include "game/level/HitAnalyser.h"

void HitAnalyser::Bind(tw::Operations<HitAnalyser>& ops) {
    ops.Add("DeactiveObj", &HitAnalyser::DeactiveObj);
}

void HitAnalyser::OnSetHit(const std::string& HitPoint, int score) {
    hitPointName->text = HitPoint;
    scoreValue->text = std::to_string(score);
    Obj->SetActive(true);
}

void HitAnalyser::DeactiveObj() { Obj->SetActive(false); }
