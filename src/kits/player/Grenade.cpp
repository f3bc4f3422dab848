/*
 * Burns a fuse and then damages the characters around the blast. Start fixes the moment of
 * explosion, and Update slows the grenade on the ground and sets it off when that moment comes.
 * Explode first gathers its victims, then applies to each the amount DamageAt gives for its
 * distance.
 */
#include "platform/player/Grenade.h"

#include <algorithm>
#include <vector>

#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/PlayerKit.h"
#include "platform/SoundEffects.h"

namespace tw {

// A negative fuse counts as zero.
void Grenade::Start() { explodeAt_ = engine().time() + std::max(0.0f, fuseTime); }

void Grenade::Update() {
    if (exploded_) return;
    if (auto* body = gameObject().GetComponent<Rigidbody>(); body && body->grounded) {
        // Rolls to a stop on the ground.
        body->velocity.x *= 0.8f;
        body->velocity.z *= 0.8f;
    }
    // The small tolerance keeps a rounding error in the clock from delaying the blast by a frame.
    if (explodeAt_ >= 0 && engine().time() + 1e-6 >= explodeAt_) {
        // Set first, so a later Update cannot explode the same grenade again.
        exploded_ = true;
        Explode(transform().position(), damage, blastRadius);
        engine().Destroy(gameObject());
    }
}

float Grenade::DamageAt(float damage, float radius, float distance) {
    if (!(radius > 0) || distance >= radius) return 0.0f;
    // Linear falloff: damage 100 and radius 5 give 60 at distance 2, and nothing from the radius
    // outwards.
    return damage * (1.0f - std::max(0.0f, distance) / radius);
}

void Grenade::Explode(const Vec3& center, float damage, float radius) {
    EffectEvent blast{EffectKind::Explosion, center, center, {0, 1, 0}};
    blast.size = radius;
    PublishEffect(blast);
    if (Engine* e = Engine::Current()) {
        SoundEffects::Play(SoundEffects::Explosion, 1.0f, center);
        ShotNoise& noise = LastShotNoise();
        noise.frame = e->frameCount();
        ++noise.count;
        noise.origin = center;
        noise.impact = center;
    }
    // One blast per character, however many of its boxes it touches, at
    // the distance of its nearest box.
    struct Victim {
        // Tells the second loop whether the component still exists before the raw target pointer
        // is used.
        Ref<Component> component;
        Damageable* target;
        float distance;
    };
    std::vector<Victim> victims;
    for (BoxCollider* box : Physics::OverlapSphere(center, radius, Layer::HitBox | Layer::Player | Layer::Enemy)) {
        float d = Distance(box->ClosestPoint(center), center);
        // A box may sit on a child object, so the walk goes up to the nearest Damageable and stops
        // there.
        for (GameObject* o = &box->gameObject(); o; o = o->parent()) {
            auto* target = o->GetComponent<Damageable>();
            if (!target) continue;
            auto it = std::find_if(victims.begin(), victims.end(), [&](const Victim& v) { return v.target == target; });
            if (it == victims.end()) {
                victims.push_back({Ref<Component>(dynamic_cast<Component*>(target)), target, d});
            } else {
                it->distance = std::min(it->distance, d);
            }
            break;
        }
    }
    // Damage waits until the search is over, because a hit may change the scene. An earlier
    // victim's end can also remove a later one, hence the check on each.
    for (const Victim& v : victims) {
        if (!v.component.alive() || v.target->isDead()) continue;
        float amount = DamageAt(damage, radius, v.distance);
        if (amount <= 0) continue;
        v.target->ApplyDamage(DamageInfo{amount, kKillByExplosion, 0.0f, kKillByExplosion, center});
    }
}

}  // namespace tw
