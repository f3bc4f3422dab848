#pragma once
// The player kit's character ("FPS Player"): hit points, the auto-fire
// flag, the three HUD overlays, movement through its Rigidbody and the
// death -> save-offer contract with the level.
#include <optional>
#include <string>

#include "platform/Damage.h"
#include "platform/LevelHooks.h"
#include "platform/Object.h"
#include "platform/physics/Rigidbody.h"

namespace tw {

class FpsPlayer final : public Behaviour<FpsPlayer>, public Damageable, public level::PlayerVitals {
public:
    static void Bind(Operations<FpsPlayer>& ops);

    float maximumHitPoints = 100.0f;
    float walkSpeed = 4.0f;   // m/s
    bool autoFire = false;
    // One-shot: the next death may open the level's save offer.
    bool saveOfferFlag = true;
    float painFlashSeconds = 0.6f;
    float hitMarkerSeconds = 0.25f;

    void Start() override;   // time scale 1
    void Update() override;  // movement and overlay timers

    // --- hit points ---
    float hitPoints() const override { return hitPoints_; }
    void SetHitPoints(float hp) override;
    // Capped at the maximum, never lowering hit points above it; a player
    // below 1 hit point is not healed.
    void HealPlayer(float amount, bool isHungerThirst) override;
    void Heal(float amount) { HealPlayer(amount, false); }
    void ApplyDamage(const DamageInfo& info) override;
    using Damageable::ApplyDamage;
    bool isDead() const override { return dead_; }
    // Where the last damage came from (the HUD's damage indicator), and
    // when, in game time; nullopt before any.
    std::optional<Vec3> lastHitFrom() const { return lastHitFrom_; }

    // --- movement: x strafes right, y walks forward, each -1..1 ---
    void SetMoveInput(float strafe, float forward);
    void SetYaw(float degrees);

    // --- overlays, for the HUD to draw ---
    GameObject& painFlash() const;   // child "PainFlash"
    GameObject& crosshair() const;   // child "Crosshair"
    GameObject& hitMarker() const;   // child "HitMarker"
    // 1 right after damage, fading to 0.
    float painFlashAmount() const;
    bool hitMarkerShowing() const { return hitMarkerLeft_ > 0; }
    void ShowHitMarker();

    Rigidbody& body() const;

private:
    void Die();

    float hitPoints_ = 100.0f;
    bool dead_ = false;
    bool hitPointsTouched_ = false;  // set before Start: keep it
    float painLeft_ = 0;
    float hitMarkerLeft_ = 0;
    float strafe_ = 0, forward_ = 0;
    std::optional<Vec3> lastHitFrom_;
};

}  // namespace tw
