/*
 * Keeps the character's hit points, walking and timed hit feedback. SetMoveInput stores a push
 * that Update turns into motion along the yaw PlayerLook sets. ApplyDamage lowers the hit points,
 * starts the pain flash and at zero calls Die, which stops the walk and tells the level. Setting
 * positive hit points brings a dead character back.
 */
#include "platform/player/FpsPlayer.h"

#include <algorithm>
#include <cmath>

#include "kits/player/PlayerParts.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/player/LevelEvents.h"
#include "platform/player/PlayerLook.h"

namespace tw {

void FpsPlayer::Bind(Operations<FpsPlayer>& ops) {
    ops.Add("Heal", &FpsPlayer::Heal)
        .Add("SetHitPoints", &FpsPlayer::SetHitPoints)
        .Add("ShowHitMarker", &FpsPlayer::ShowHitMarker)
        .Add("SetAutoFire", std::function<void(FpsPlayer&, const OpArg&)>([](FpsPlayer& p, const OpArg& a) {
                 p.autoFire = detail::ParseArg<bool>(a);
             }));
}

void FpsPlayer::Start() {
    // The level's end screens leave the clock stopped; a fresh character
    // always plays at normal speed.
    engine().SetTimeScale(1.0f);
    // Hit points set or lost before Start are kept; otherwise the character begins at the maximum.
    if (!hitPointsTouched_) hitPoints_ = maximumHitPoints;
}

void FpsPlayer::Update() {
    float dt = engine().deltaTime();
    if (painLeft_ > 0) {
        painLeft_ = std::max(0.0f, painLeft_ - dt);
        // The clamp above yields exactly zero, so this test is reliable and hides the flash once
        // per countdown.
        if (painLeft_ == 0) {
            if (GameObject* flash = gameObject().FindChild("PainFlash")) flash->SetActive(false);
        }
    }
    hitMarkerLeft_ = std::max(0.0f, hitMarkerLeft_ - dt);
    // The timers above still run for a dead character; only walking stops here.
    if (dead_ || dt <= 0) return;
    if (strafe_ == 0 && forward_ == 0) return;
    Quat yaw = transform().rotation();
    Vec3 fwd = yaw.Forward();
    fwd.y = 0;
    Vec3 right = yaw.Right();
    right.y = 0;
    Vec3 dir = fwd.Normalized() * forward_ + right.Normalized() * strafe_;
    // Full strafe plus full forward has a length of about 1.41 and is cut to 1, so diagonals are
    // no faster. Shorter pushes keep their slower pace.
    if (dir.SqrLength() > 1) dir = dir.Normalized();
    body().Move(dir * (walkSpeed * dt));
    // The eyes go with the body in the same frame, whatever the update order.
    if (auto* look = player::PlayerPartComponent<PlayerLook>(gameObject(), "FPS Camera")) look->Follow();
}

void FpsPlayer::SetHitPoints(float hp) {
    hitPointsTouched_ = true;
    hitPoints_ = hp;
    // Zero or less is stored without running Die, so the level hears nothing of it.
    if (hp > 0) dead_ = false;
}

void FpsPlayer::HealPlayer(float amount, bool /*isHungerThirst*/) {
    // Below one hit point there is no healing. The negated test also turns away a NaN amount.
    if (hitPoints_ < 1.0f || !(amount > 0)) return;
    // A player above the maximum (after a save) keeps what they have.
    if (hitPoints_ >= maximumHitPoints) return;
    // With a maximum of 100, healing 10 at 95 gives 100.
    hitPoints_ = std::min(hitPoints_ + amount, maximumHitPoints);
}

void FpsPlayer::ApplyDamage(const DamageInfo& info) {
    // A dead character takes no further hits, so a second blow cannot run Die again. Zero,
    // negative and NaN amounts are ignored.
    if (dead_ || !(info.amount > 0)) return;
    hitPointsTouched_ = true;
    hitPoints_ = std::max(0.0f, hitPoints_ - info.amount);
    lastHitFrom_ = info.attackerPosition;
    painLeft_ = painFlashSeconds;
    if (GameObject* flash = gameObject().FindChild("PainFlash")) flash->SetActive(true);
    if (hitPoints_ <= 0) Die();
}

void FpsPlayer::Die() {
    dead_ = true;
    strafe_ = forward_ = 0;
    LevelEvents* level = FindLevelEvents();
    if (!level) return;
    // Showing the rewarded screen uses up the offer, so with the flag left alone the next death
    // goes on to LevelFaild.
    if (saveOfferFlag && level->CheckRewardedVideoAvaliable()) {
        saveOfferFlag = false;
        level->ShowFailRewardedScreen();
        return;
    }
    // Set before the call, so the offer is renewed even if LevelFaild throws.
    saveOfferFlag = true;
    // An exception from the level is logged here, so it does not escape through ApplyDamage into
    // whoever dealt the hit.
    try {
        level->LevelFaild();
    } catch (const std::exception& e) {
        Log::Error(std::string("FPS Player: LevelFaild failed: ") + e.what());
    }
}

void FpsPlayer::SetMoveInput(float strafe, float forward) {
    strafe_ = std::clamp(strafe, -1.0f, 1.0f);
    forward_ = std::clamp(forward, -1.0f, 1.0f);
}

void FpsPlayer::SetYaw(float degrees) { transform().SetRotation(Quat::Euler(0, degrees)); }

GameObject& FpsPlayer::painFlash() const { return gameObject().Child("PainFlash"); }
GameObject& FpsPlayer::crosshair() const { return gameObject().Child("Crosshair"); }
GameObject& FpsPlayer::hitMarker() const { return gameObject().Child("HitMarker"); }

// The share of the flash still left: 0.1 of 0.4 seconds gives 0.25. A duration of zero gives 0
// instead of a division by zero.
float FpsPlayer::painFlashAmount() const { return painFlashSeconds > 0 ? painLeft_ / painFlashSeconds : 0.0f; }

void FpsPlayer::ShowHitMarker() { hitMarkerLeft_ = hitMarkerSeconds; }

Rigidbody& FpsPlayer::body() const { return gameObject().Get<Rigidbody>(); }

}  // namespace tw
