/*
 * Gathers what the player could know about the living enemies in one look: dots for those within
 * radar range, and full entries for those with the head or chest in view and no level geometry
 * between. Look tests each point with InView before Clear, so a line-of-sight query is made only
 * for points on screen.
 */
#include "app/autoplay/Perception.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/NpcKit.h"
#include "platform/Physics.h"
#include "platform/player/PlayerLook.h"

namespace tw::autoplay {

namespace {

// True when `p` is inside the camera's view and far clip.
bool InView(const Camera& camera, const Vec3& eye, const Vec3& p) {
    Vec3 d = p - eye;
    float dist = d.Length();
    if (dist < 1e-3f || dist > camera.farClipPlane) return false;
    const Quat rot = camera.transform().rotation();
    Vec3 f = rot.Forward(), r = rot.Right(), u = rot.Up();
    float z = Dot(d, f);
    if (z <= camera.nearClipPlane) return false;
    // Half the view's height at 1 m of depth: a 60-degree view gives 0.58, so 5.8 m at 10 m.
    float halfV = std::tan(camera.fieldOfView * 0.5f * kDegToRad);
    float halfH = halfV * camera.aspect;
    return std::fabs(Dot(d, u)) <= halfV * z && std::fabs(Dot(d, r)) <= halfH * z;
}

bool Clear(const Vec3& eye, const Vec3& p) { return Physics::LineOfSight(eye, p, MaskOf(Layer::Level)); }

}  // namespace

Sight Look(const PlayerLook& look, const Camera& camera) {
    Sight sight;
    const Vec3 eye = look.EyePosition();
    for (const npc::EnemyInfo& e : npc::ListEnemies()) {
        if (e.state == npc::EnemyState::Dead) continue;
        Vec3 flat = e.position - eye;
        flat.y = 0;
        // Added before the hit boxes are looked up, so an enemy lacking them still shows as a dot.
        if (flat.Length() <= kRadarRange) sight.radar.push_back({e.index, e.position});
        auto head = npc::HitBoxPoint(e.index, kHeadHitBox);
        auto body = npc::HitBoxPoint(e.index, "Spine");
        if (!head || !body) continue;
        SeenEnemy s{e.index, *head, *body, (*body - eye).Length()};
        s.headVisible = InView(camera, eye, *head) && Clear(eye, *head);
        s.bodyVisible = InView(camera, eye, *body) && Clear(eye, *body);
        if (s.headVisible || s.bodyVisible) sight.seen.push_back(s);
    }
    return sight;
}

}  // namespace tw::autoplay
