/*
 * Notices hits by comparing the Training controller's bar value with the one from the frame
 * before, so the controller need not call it. Start records the visuals' own colours, because
 * Update overwrites them during a flash. A drop restarts one timer that drives both the flash and
 * the knock.
 */
#include "game/training/TargetReaction.h"

#include <algorithm>

#include "game/training/Training.h"
#include "platform/Engine.h"

namespace {

// Visits the object and then its descendants, so a figure built from nested parts flashes as a
// whole.
void CollectVisuals(tw::GameObject& o, std::vector<tw::Ref<tw::MeshVisual>>& out) {
    if (auto* v = o.GetComponent<tw::MeshVisual>()) out.emplace_back(*v);
    for (int i = 0; i < o.childCount(); ++i) CollectVisuals(o.GetChild(i), out);
}

}  // namespace

void TargetReaction::Start() {
    if (figure) {
        std::vector<tw::Ref<tw::MeshVisual>> visuals;
        CollectVisuals(*figure, visuals);
        for (auto& v : visuals) parts_.push_back({v, v->color});
    }
    if (training) lastHealth_ = training->enemyHitDamege;
    ShowHealth(lastHealth_);
}

void TargetReaction::ShowHealth(float health) {
    if (!barFill) return;
    const float f = std::clamp(health, 0.0f, 1.0f);
    // An empty bar is hidden rather than drawn at zero width.
    barFill->SetActive(f > 0.001f);
    barFill->transform().localScale = {f, 1, 1};
    tw::Vec3 at = barFill->transform().localPosition;
    // Moves the fill left by half the width it lost, which holds its left edge still: with
    // barWidth 2 and health 0.75 the offset is -0.25.
    at.x = -barWidth * (1 - f) * 0.5f;
    barFill->transform().localPosition = at;
}

void TargetReaction::Update() {
    if (!training) return;
    const float health = training->enemyHitDamege;
    if (health < lastHealth_) sinceHit_ = 0;
    else sinceHit_ += engine().deltaTime();
    if (health != lastHealth_) ShowHealth(health);
    lastHealth_ = health;

    // The flash fades back to each part's paint; the knock springs back.
    // At rest nothing is written, so the figure's pose stays cached.
    if (sinceHit_ > std::max(flashSeconds, knockSeconds) + engine().deltaTime()) return;
    // The extra frame allowed above lets both clamps reach 0, so the resting colour and pose are
    // written before the writes stop.
    const float flash = std::clamp(1.0f - sinceHit_ / flashSeconds, 0.0f, 1.0f);
    for (Part& p : parts_) {
        if (p.visual) p.visual->color = p.color + (flashColor - p.color) * flash;
    }
    if (figure) {
        const float k = std::clamp(1.0f - sinceHit_ / knockSeconds, 0.0f, 1.0f);
        // Squaring k makes the lean fall quickly and then ease out: half way through, k is 0.5 and
        // a quarter of knockDegrees is left.
        figure->transform().localRotation = tw::Quat::Euler(-knockDegrees * k * k, 0, 0);
    }
}
