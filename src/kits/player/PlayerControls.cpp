#include "platform/player/PlayerControls.h"

#include <algorithm>

#include "kits/player/Overlays.h"
#include "kits/player/PlayerParts.h"
#include "platform/Input.h"
#include "platform/PlayerKit.h"
#include "platform/PlayerPrefs.h"
#include "platform/SoundEffects.h"
#include "platform/player/TouchStick.h"

namespace tw {
namespace {

// The n-th owned gun in kit order (the grenade is not one).
int OwnedGun(const WeaponManager& w, int n) {
    for (int i = 0; i < w.weaponCount(); ++i) {
        if (i == kGrenadeSlot || !w.weapon(i).owned) continue;
        if (n-- == 0) return i;
    }
    return -1;
}

int NextOwnedGun(const WeaponManager& w) {
    for (int step = 1; step <= w.weaponCount(); ++step) {
        int i = (w.currentWeaponIndex() + step) % w.weaponCount();
        if (i != kGrenadeSlot && w.weapon(i).owned) return i;
    }
    return -1;
}

}  // namespace

void PlayerControls::Update() {
    FpsPlayer* body = player::PlayerPartComponent<FpsPlayer>(gameObject(), kFpsPlayer);
    PlayerLook* look = player::PlayerPartComponent<PlayerLook>(gameObject(), kFpsCamera);
    if (!body || !look) return;
    if (standEye_ < 0) {
        standEye_ = look->eyeHeight;
        standSpeed_ = body->walkSpeed;
    }
    Input& input = Input::Of(engine());
    const bool playing = engine().timeScale() > 0 && !body->isDead();

    // Movement: only written while it means something, so other drivers of
    // the character (scripts, bots) are not overruled by an idle keyboard.
    InputAxes move = playing ? input.Move() : InputAxes{};
    if (playing) {
        const InputAxes stick = TouchStick::Push(engine());
        move.x = std::clamp(move.x + stick.x, -1.0f, 1.0f);
        move.y = std::clamp(move.y + stick.y, -1.0f, 1.0f);
    }
    bool movingNow = move.x != 0 || move.y != 0;
    if (movingNow || moving_) body->SetMoveInput(move.x, move.y);
    moving_ = movingNow;
    Footsteps(*body);
    WeaponManager* weapons = player::PlayerPartComponent<WeaponManager>(gameObject(), kFpsWeapons);
    player::UpdateOverlays(*body, weapons, look);
    if (!playing) return;

    bool crouch = input.Held(InputAction::Crouch);
    if (crouch != crouched_) {
        crouched_ = crouch;
        look->eyeHeight = crouch ? standEye_ - crouchEyeDrop : standEye_;
        body->walkSpeed = crouch ? standSpeed_ * crouchSpeedFactor : standSpeed_;
    }
    if (input.Pressed(InputAction::Jump) && !crouched_) {
        Rigidbody& rb = body->body();
        if (rb.useGravity && rb.grounded) rb.velocity.y = jumpSpeed;
    }
    Look(engine().deltaTime());
    Weapons();
}

void PlayerControls::OnDisable() {
    if (!moving_) return;
    moving_ = false;
    if (FpsPlayer* body = player::PlayerPartComponent<FpsPlayer>(gameObject(), kFpsPlayer)) body->SetMoveInput(0, 0);
}

// One step each stride of ground actually covered (not of keys held: a
// player against a wall makes no steps), quieter crouched.
void PlayerControls::Footsteps(const FpsPlayer& body) {
    Vec3 feet = body.transform().position();
    if (!feetKnown_) {
        lastFeet_ = feet;
        feetKnown_ = true;
        return;
    }
    Vec3 d = feet - lastFeet_;
    lastFeet_ = feet;
    d.y = 0;
    const Rigidbody& rb = body.body();
    if (rb.useGravity && !rb.grounded) return;
    float moved = d.Length();
    if (moved > 2.0f) return;  // a teleport (a new spawn pose), not a walk
    walked_ += moved;
    const float stride = crouched_ ? strideMetres * 0.7f : strideMetres;
    if (walked_ < stride) return;
    walked_ -= stride;
    SoundEffects::Play(SoundEffects::FootstepClipName(step_++), crouched_ ? footstepVolume * 0.4f : footstepVolume);
}

void PlayerControls::Look(float dt) {
    PlayerLook* look = player::PlayerPartComponent<PlayerLook>(gameObject(), kFpsCamera);
    WeaponManager* weapons = player::PlayerPartComponent<WeaponManager>(gameObject(), kFpsWeapons);
    Input& input = Input::Of(engine());
    InputAxes mouse = input.MouseLook();
    InputAxes stick = input.StickLook();
    // AddLookInput turns sensitivity x 0.1 degrees per unit.
    float dx = (mouse.x * mouseDegreesPerPixel + stick.x * stickDegreesPerSecond * dt) * 10.0f;
    float dy = (mouse.y * mouseDegreesPerPixel + stick.y * stickDegreesPerSecond * dt) * 10.0f;
    if (dx == 0 && dy == 0) return;
    if (weapons && weapons->scoped()) {
        const float k = std::max(0.0f, PlayerPrefs::GetFloat(look_keys::ScopeSensitivity, 0.5f));
        dx *= k;
        dy *= k;
    }
    if (PlayerPrefs::GetInt(look_keys::InvertLookY, 0) != 0) dy = -dy;
    // The facade's y grows downwards; the look's grows upwards.
    look->AddLookInput(dx, -dy);
}

void PlayerControls::Weapons() {
    WeaponManager* w = player::PlayerPartComponent<WeaponManager>(gameObject(), kFpsWeapons);
    if (!w || w->weaponCount() == 0) return;
    Input& input = Input::Of(engine());

    const InputAction picks[] = {InputAction::Weapon1, InputAction::Weapon2, InputAction::Weapon3};
    for (int n = 0; n < 3; ++n) {
        if (!input.Pressed(picks[n])) continue;
        if (int slot = OwnedGun(*w, n); slot >= 0) w->SelectWeapon(slot);
    }
    if (input.Pressed(InputAction::NextWeapon)) {
        if (int slot = NextOwnedGun(*w); slot >= 0) w->SelectWeapon(slot);
    }
    if (input.Pressed(InputAction::Reload)) w->Reload();
    if (input.Pressed(InputAction::Grenade)) w->ThrowGrenade();
    if (input.Pressed(InputAction::Scope)) w->SetScoped(!w->scoped());

    // The wheel steps the scope's zoom (whole steps; a fine-grained wheel
    // adds up its fractions).
    if (!w->scoped()) wheelLeft_ = 0;
    if (w->scoped() && input.Wheel() != 0) {
        wheelLeft_ += input.Wheel();
        const int steps = static_cast<int>(wheelLeft_);
        wheelLeft_ -= static_cast<float>(steps);
        if (steps != 0) w->StepScopeZoom(steps);
    }

    // The trigger: the weapon's own rate decides how often a held one fires.
    if (input.Held(InputAction::Fire)) w->Fire();
}

}  // namespace tw
