#pragma once
// The HUD's mini-map: the level from above around the player, north up,
// the player as a dot with a heading mark and the living enemies within
// radar range as red dots. Built of widgets, so it exists (and is tested)
// headless as well. Its side is `side` canvas units times the stored
// `MiniMapSize`. Put it on a HUD object with a RectTransform; it makes its
// own children at Start, once the level shown is known.
#include <vector>

#include "platform/Ui.h"

class MiniMap final : public tw::Behaviour<MiniMap> {
public:
    float side = 170;         // canvas units at MiniMapSize 1
    float radarRange = 40;    // metres from the player to the map's edge
    float propHeight = 0.5f;  // props lower than this are not drawn (kerbs, rubble)
    // Real seconds between radar sweeps: enemies are looked up this often
    // (the map itself follows the player every frame).
    float sweepInterval = 0.1f;

    void Start() override;
    void Update() override;

    // What the last sweep showed, for tests and the script driver.
    int enemiesShown() const { return enemiesShown_; }
    // A world point's place on the map, canvas units from its centre.
    tw::ui::Vec2 MapPoint(const tw::Vec3& world) const;

private:
    struct Prop {
        tw::Ref<tw::ui::RectTransform> rect;
        float x = 0, z = 0, w = 0, d = 0;  // footprint: centre and extent, metres
    };
    tw::ui::RectTransform& Dot(tw::GameObject& parent, const char* name, float size, tw::ui::Color color,
                               bool round = false);
    float Scale() const;  // canvas units per metre

    tw::Ref<tw::GameObject> player_;
    tw::Ref<tw::ui::RectTransform> view_, ground_, playerDot_, heading_;
    tw::Ref<tw::GameObject> enemyLayer_;
    std::vector<Prop> props_;
    Prop groundProp_;
    std::vector<tw::Ref<tw::ui::RectTransform>> enemyDots_;
    std::vector<tw::Vec3> blips_;  // living enemies in range at the last sweep
    double nextSweep_ = 0;
    // The spawned enemies, looked up once a second (spawns are rare) and
    // read at every sweep.
    std::vector<tw::Ref<tw::GameObject>> enemies_;
    double nextRoster_ = 0;
    tw::Vec3 centre_;
    int enemiesShown_ = 0;
    int sizeStep_ = 1;
};
