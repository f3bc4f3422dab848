// Script commands for playing a level: scene loads, the enemy list, the
// player's hands, and the controller's public fields.
#include <cmath>
#include <limits>
#include <sstream>

#include "app/GameCommands.h"
#include "engine/app/ScriptArgs.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptError.h"
#include "game/level/GameController.h"
#include "platform/NpcKit.h"
#include "platform/PlayerKit.h"

namespace tw {

namespace {

// Looks up live objects in the current scene when a command runs, acts on them and answers with
// one line of text; a failed check leaves as a ScriptError. The player commands here all go
// through this helper, so they need a scene that holds the player object and the named child under
// it. Firing, slots and ammunition go to the WeaponManager, hit points to the FpsPlayer, and
// aiming to the PlayerLook on the camera. No reference is kept between commands, so a scene load
// in between leaves none of them stale.
GameObject& PlayerPart(ScriptContext& ctx, const char* part) {
    GameObject* player = ctx.engine.Find(kPlayerObject);
    if (!player) throw ScriptError("no \"Player\" in this scene");
    GameObject* o = player->FindChild(part);
    if (!o) throw ScriptError(std::string("\"Player\" has no \"") + part + "\"");
    return *o;
}
WeaponManager& Weapons(ScriptContext& ctx) { return PlayerPart(ctx, kFpsWeapons).Get<WeaponManager>(); }
FpsPlayer& Character(ScriptContext& ctx) { return PlayerPart(ctx, kFpsPlayer).Get<FpsPlayer>(); }

// Joined with commas and no tabs of its own, so a position stays one column in the enemy rows.
std::string Vec(const Vec3& v) {
    std::ostringstream out;
    out << FormatFloat(v.x) << "," << FormatFloat(v.y) << "," << FormatFloat(v.z);
    return out.str();
}

// The tests run from least to most: not fired, then no hit, then a hit. A shot that met an object
// without a hit reads "struck" and its path. A hit is named by its hit box, or else by the object,
// or else as "something", so a null object is never followed.
std::string Hits(const ShotResult& r) {
    if (!r.fired) return "did not fire";
    if (!r.hit) return r.object ? "struck " + r.object->Path() : std::string("missed");
    return "hit " + (r.hitBoxName.empty() ? (r.object ? r.object->name() : std::string("something")) : r.hitBoxName) +
           " for " + FormatFloat(r.damage);
}

}  // namespace

void AddLevelCommands(ScriptDriver& driver) {
    driver.AddCommand("scene", "load", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "NAME");
        // Asked before the load, so that a misspelt name fails here and the running scene is left
        // alone.
        if (!ctx.engine.HasScene(args.at(0))) throw ScriptError("no scene \"" + args.at(0) + "\" in the build");
        ctx.engine.LoadScene(args.at(0));
        ctx.engine.Step();  // the load happens at the end of this frame
        // Read after the step, so the reply names the scene that is active now and not merely the
        // one asked for.
        return "now in " + ctx.engine.activeSceneName();
    });
    driver.AddCommand("enemies", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(0, "");
        auto list = npc::ListEnemies();
        for (const auto& e : list) {
            std::string boxes;
            // The comma goes in only once there is text before it: "Head" then "Body" gives
            // "Head,Body". An enemy without hit boxes leaves the last column empty.
            for (const auto& b : e.hitBoxes) boxes += (boxes.empty() ? "" : ",") + b;
            ctx.listing.push_back(std::to_string(e.index) + "\t" + e.templateName + "\t" +
                                  std::string(npc::StateName(e.state)) + "\t" + FormatFloat(e.health) + "\t" +
                                  Vec(e.position) + "\t" + boxes);
        }
        return std::to_string(list.size()) + " enemies";
    });
    driver.AddCommand("player", "aim", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(2, "ENEMY HITBOX");
        // The upper bound is the largest int, so the cast to int cannot change a number that
        // passed the range.
        auto point = npc::HitBoxPoint(static_cast<int>(args.IntIn(0, 0, std::numeric_limits<int>::max(), "an enemy number")), args.at(1));
        if (!point) throw ScriptError("enemy " + args.at(0) + " has no hit box \"" + args.at(1) + "\"");
        // The point is where the hit box is now. No frame runs here, so an enemy that moves in
        // later frames is no longer under the aim.
        PlayerPart(ctx, kFpsCamera).Get<PlayerLook>().AimAt(*point);
        return "aimed at " + Vec(*point);
    });
    driver.AddCommand("player", "fire", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(0, "");
        return Hits(Weapons(ctx).Fire());
    });
    driver.AddCommand("player", "hold-fire", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "SECONDS");
        double seconds = args.Seconds(0);
        // Set before the frames run, so the hold is already in place for the first of them.
        Weapons(ctx).HoldFire(static_cast<float>(seconds));
        // Rounded up to whole frames at 60 a second: 0.51 s is 30.6, so 31 frames. The small
        // subtraction keeps a product that rounding left just above a whole number from costing an
        // extra frame; 0.5 s stays 30, and 0 s runs none.
        int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-9));
        ctx.engine.RunFrames(frames);
        return "held for " + std::to_string(frames) + " frames";
    });
    driver.AddCommand("player", "select", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "SLOT");
        int slot = static_cast<int>(args.IntIn(0, 0, std::numeric_limits<int>::max(), "a weapon slot"));
        WeaponManager& w = Weapons(ctx);
        // Slots count from zero: with 3 weapons, 0 to 2 pass and 3 fails. Checked before
        // SelectWeapon, so that its false can be reported as a weapon not owned.
        if (slot < 0 || slot >= w.weaponCount()) throw ScriptError("no weapon slot " + args.at(0));
        if (!w.SelectWeapon(slot)) throw ScriptError("weapon slot " + args.at(0) + " is not owned");
        return "holding " + w.currentWeapon().stats.name;
    });
    driver.AddCommand("player", "ammo", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(0, "");
        const WeaponSlot& w = Weapons(ctx).currentWeapon();
        return std::to_string(w.bulletsLeft) + " in the magazine, " + std::to_string(w.ammo) + " in reserve";
    });
    driver.AddCommand("player", "reload", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(0, "");
        // A refused reload is an ordinary answer and not a ScriptError. The std::string gives the
        // lambda a string result, where the two literals alone would give a pointer.
        return std::string(Weapons(ctx).Reload() ? "reloading" : "nothing to reload");
    });
    driver.AddCommand("player", "grenade", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(0, "");
        return std::string(Weapons(ctx).ThrowGrenade() ? "thrown" : "no grenade");
    });
    driver.AddCommand("player", "damage", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "AMOUNT");
        FpsPlayer& p = Character(ctx);
        p.ApplyDamage(args.Float(0), "", 0.0f, "");
        // Read back after the damage, so the reply shows what the player has left.
        return "hit points " + FormatFloat(p.hitPoints());
    });
    driver.AddCommand("player", "hp", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(1, "VALUE");
        FpsPlayer& p = Character(ctx);
        p.SetHitPoints(args.Float(0));
        return "hit points " + FormatFloat(p.hitPoints());
    });
    driver.AddCommand("expect", "field", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(3, "GameController levelTime|totalBouns|checkForTimeFail VALUE");
        auto& gc = ctx.Object(args.at(0)).Get<GameController>();
        const std::string& field = args.at(1);
        if (field == "levelTime") {
            double want = args.Number(2);
            // A time is compared with a tolerance, since it is a float: for 60, a levelTime of
            // 60.005 passes and 60.02 fails. The other two fields are compared as text.
            if (std::fabs(gc.levelTime - want) > 0.01) {
                throw ScriptError("expected levelTime " + args.at(2) + ", got " + FormatFloat(gc.levelTime));
            }
        } else if (field == "totalBouns") {
            ExpectScriptValue(args.at(2), std::to_string(gc.totalBouns));
        } else if (field == "checkForTimeFail") {
            ExpectScriptValue(args.at(2), gc.checkForTimeFail ? "true" : "false");
        } else {
            // Bad has to leave by throwing, since the code below would answer "ok" for an unknown
            // field.
            args.Bad(1, "levelTime, totalBouns or checkForTimeFail");
        }
        return std::string("ok");
    });
}

}  // namespace tw
