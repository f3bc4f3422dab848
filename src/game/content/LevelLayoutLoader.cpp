/*
 * Turns a story's layout file into a StoryLayout, stopping at the first broken rule with an error
 * at the offending path. LoadStoryLayout reads the setting, matches the number of levels to the
 * story, then passes each entry to ReadLevel. There the bounds come first, because the poses,
 * spawns and props read afterwards are tested against them.
 */
#include "game/content/LevelLayoutLoader.h"

#include <optional>

#include "game/content/JsonReader.h"
#include "platform/Json.h"

namespace {

bool Inside(const tw::Vec3& p, const tw::Vec3& lo, const tw::Vec3& hi) {
    // Points exactly on a face of the box count as inside.
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

tw::Vec3 Colour(const JsonReader& r) {
    tw::Vec3 c = r.Vector();
    for (float v : {c.x, c.y, c.z}) {
        // Fails on the whole colour's path, not on the single component.
        if (!(v >= 0 && v <= 1)) r.Fail("must be three numbers from 0 to 1");
    }
    return c;
}

struct Bounds {
    tw::Vec3 lo, hi;
    tw::Vec3 Inside(const JsonReader& r) const {
        tw::Vec3 p = r.Vector();
        // The "::" is required: inside this struct the plain name finds the member, which hides
        // the free function.
        if (!::Inside(p, lo, hi)) r.Fail("must lie inside the level's bounds");
        return p;
    }
};

LayoutPose ReadPose(const JsonReader& r, const Bounds& b) {
    return {b.Inside(r.Field("position")), r.Field("rotation").Vector()};
}

std::vector<LayoutSpawn> ReadSpawns(const JsonReader& r, const Bounds& b) {
    std::vector<LayoutSpawn> out;
    // Items(1) refuses an empty list, so both the campaign and the sniper group have at least one
    // spawn point.
    for (const JsonReader& item : r.Items(1)) {
        out.push_back({b.Inside(item.Field("position")), item.Field("yaw").Number()});
    }
    return out;
}

LevelLayout ReadLevel(const JsonReader& r) {
    LevelLayout l;
    JsonReader bounds = r.Field("bounds");
    l.boundsMin = bounds.Field("min").Vector();
    l.boundsMax = bounds.Field("max").Vector();
    // Checked before any point is read; with min above max nothing could lie inside, and the error
    // would blame the first pose instead. Equal values are refused too.
    if (!(l.boundsMin.x < l.boundsMax.x && l.boundsMin.y < l.boundsMax.y && l.boundsMin.z < l.boundsMax.z)) {
        bounds.Fail("min must be below max on every axis");
    }
    Bounds b{l.boundsMin, l.boundsMax};
    l.PlayerPosition = ReadPose(r.Field("PlayerPosition"), b);
    l.PlayerPositionSniper = ReadPose(r.Field("PlayerPositionSniper"), b);
    l.LevelEnemy = ReadSpawns(r.Field("LevelEnemy"), b);
    JsonReader sniper = r.Field("LevelEnemySniper");
    l.LevelEnemySniper = ReadSpawns(sniper, b);
    // The sniper reader is kept in a variable so that this error lands on its list: with 5
    // campaign points, 4 sniper points fail and 5 or more pass.
    if (l.LevelEnemySniper.size() < l.LevelEnemy.size()) {
        sniper.Fail("needs at least " + std::to_string(l.LevelEnemy.size()) +
                    " spawn points, one for each enemy of LevelEnemy");
    }
    // Props may be left out or be an empty list; either way the level simply has none.
    if (auto props = r.OptionalField("props")) {
        for (const JsonReader& p : props->Items()) {
            LayoutProp prop;
            prop.kind = p.Field("kind").NonEmptyText();
            // Only the centre is held to the bounds; the prop's size plays no part in the test.
            prop.position = b.Inside(p.Field("position"));
            JsonReader size = p.Field("size");
            prop.size = size.Vector();
            if (!(prop.size.x > 0 && prop.size.y > 0 && prop.size.z > 0)) size.Fail("must be three numbers greater than 0");
            prop.yaw = p.Field("yaw").Number();
            l.props.push_back(prop);
        }
    }
    JsonReader tuning = r.Field("enemyTuning");
    l.enemyTuning.accuracy = tuning.Field("accuracy").NumberInRange(0.05f, 3.0f);
    l.enemyTuning.damage = tuning.Field("damage").NumberInRange(0.05f, 5.0f);
    l.enemyTuning.reactionTime = tuning.Field("reactionTime").NumberInRange(0.05f, 5.0f);
    return l;
}

}  // namespace

std::string LevelLayoutFile(const Story::StoryInformation& story) {
    return "content/levels/" + story.storySceneName + ".json";
}

StoryLayout LoadStoryLayout(const tw::Assets& assets, const Story::StoryInformation& story) {
    const std::string file = LevelLayoutFile(story);
    // The readers below point into file and json, so both stay as locals until the end; the layout
    // holds its own values and can be returned.
    const tw::Json json = ParseContentFile(assets, file);
    JsonReader root(file, json);
    StoryLayout layout;
    JsonReader setting = root.Field("setting");
    layout.settingName = setting.Field("name").NonEmptyText();
    layout.style = setting.Field("style").NonEmptyText();
    layout.groundColor = Colour(setting.Field("groundColor"));
    layout.buildingColor = Colour(setting.Field("buildingColor"));
    layout.skyColor = Colour(setting.Field("skyColor"));
    JsonReader levels = root.Field("levels");
    std::vector<JsonReader> items = levels.Items();
    // Equal counts let a level's index serve both lists: levels[i] is the layout of
    // allLevelInformation[i].
    if (items.size() != story.allLevelInformation.size()) {
        levels.Fail("must hold " + std::to_string(story.allLevelInformation.size()) +
                    " levels, one per level of the story");
    }
    for (const JsonReader& item : items) layout.levels.push_back(ReadLevel(item));
    return layout;
}
