// Any bytes as the remote settings document, parsed and applied to a live
// DontRunTraining: a switch value or a caught failure, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "engine/store/MemoryPrefs.h"
#include "game/training/DontRunTraining.h"
#include "platform/AppFacts.h"
#include "platform/Log.h"

namespace {
struct World {
    tw::MemoryPrefs prefs;
    tw::Engine engine{{.prefs = &prefs}};
    DontRunTraining* training = nullptr;
    World() {
        tw::Log::SetStderr(false);
        tw::AppFacts::Of(engine).bundleIdentifier = "com.tarnwick.sniper";
        engine.RegisterScene("Splash", [](tw::Engine& e) {
            e.CreateObject("DontRunTraining").AddComponent<DontRunTraining>();
        });
        engine.LoadSceneNow("Splash");
        engine.Step();
        training = DontRunTraining::instance();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    tw::Log::Reset();
    tw::Log::SetStderr(false);
    try {
        world.training->allGameSetting = ParseAllGameSetting(std::string_view(reinterpret_cast<const char*>(data), size));
        world.training->UpdateGameSettingForUsing();
    } catch (const std::exception&) {
    }
    return 0;
}
