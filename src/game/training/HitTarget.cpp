/*
 * Forwards damage to the Training component, looked up afresh on each hit; without one the hit is
 * logged and dropped.
 */
#include "game/training/HitTarget.h"

#include "game/training/Training.h"
#include "platform/Engine.h"
#include "platform/Log.h"

void HitTarget::ApplyDamage(float damage) {
    Training* training = engine().FindComponent<Training>();
    if (!training) {
        tw::Log::Error("HitTarget: no Training controller in this scene");
        return;
    }
    training->EnemyHit(damage);
}
