// Script commands over what is heard and where the player looks: sounds,
// expect playing, player view.
#include <cstdio>

#include "app/GameCommands.h"
#include "engine/app/ScriptArgs.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptError.h"
#include "kits/sound/SoundPackage.h"
#include "platform/PlayerKit.h"
#include "platform/Prefs.h"

namespace tw {
namespace {

// Reports which sounds are playing and where the player looks, reading the game's state without
// changing it. The sounds and expect playing commands walk the same three audio kinds and count a
// record only while it is playing. They differ on a playing record without a clip, which is listed
// as "(none)" but matches no clip name. The view command reads the camera's PlayerLook and needs
// no frame to run.
const char* KindName(AudioKind kind) {
    switch (kind) {
        case AudioKind::Music: return "music";
        case AudioKind::Sound: return "sound";
        case AudioKind::UISound: return "ui";
    }
    // Reached only by a value outside the listed kinds. With no default in the switch, a compiler
    // can warn when a new kind is left out.
    return "?";
}

// Keeps trailing zeros, so 1 with two digits is "1.00". Text over 31 characters is cut short and
// does not overrun the buffer.
std::string Fixed(float v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    return buf;
}

bool ClipPlaying(sound::SoundPackage& package, std::string_view clip) {
    // A new audio kind has to be added here and in the sounds command, or the two would disagree.
    for (AudioKind kind : {AudioKind::Music, AudioKind::Sound, AudioKind::UISound}) {
        for (const auto& r : package.records(kind)) {
            // The clip is tested before its name is read, since a playing record may have none.
            if (r->playing() && r->clip() && r->clip()->name() == clip) return true;
        }
    }
    return false;
}

}  // namespace

void AddPlayCommands(ScriptDriver& driver) {
    driver.AddCommand("sounds", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(0, "");
        auto& package = sound::SoundPackage::Of(ctx.engine);
        int n = 0;
        for (AudioKind kind : {AudioKind::Music, AudioKind::Sound, AudioKind::UISound}) {
            for (const auto& r : package.records(kind)) {
                if (!r->playing()) continue;
                ctx.listing.push_back((r->clip() ? r->clip()->name() : std::string("(none)")) + " " + KindName(kind) +
                                      " volume " + Fixed(r->outputVolume(), 2) + (r->loop() ? " looping" : " once"));
                ++n;
            }
        }
        return std::to_string(n) + " playing";
    });
    driver.AddCommand("expect", "playing", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(2, "CLIP true|false");
        bool want = args.Bool(1);
        bool got = ClipPlaying(sound::SoundPackage::Of(ctx.engine), args.at(0));
        // A clip that no record holds counts as silent, so expecting false passes for it.
        if (want != got) {
            throw ScriptError("expected " + args.at(0) + (want ? " playing" : " silent") + ", got " +
                              (got ? "playing" : "silent"));
        }
        return std::string("ok");
    });
    driver.AddCommand("player", "view", [](ScriptContext& ctx, const ScriptArgs& args) {
        args.Need(0, "");
        GameObject* player = ctx.engine.Find(kPlayerObject);
        // A missing player leaves the camera null too, so the one check below covers both.
        GameObject* camera = player ? player->FindChild(kFpsCamera) : nullptr;
        if (!camera) throw ScriptError("no \"" + std::string(kPlayerObject) + "/" + kFpsCamera + "\" in the scene");
        auto& look = camera->Get<PlayerLook>();
        Vec3 eye = look.EyePosition();
        return "yaw " + Fixed(look.yaw(), 1) + " pitch " + Fixed(look.pitch(), 1) + " fov " +
               Fixed(look.camera().fieldOfView, 1) + " at " + Fixed(eye.x, 2) + "," + Fixed(eye.y, 2) + "," +
               Fixed(eye.z, 2);
    });
}

}  // namespace tw
