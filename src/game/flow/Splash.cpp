#include "game/flow/Splash.h"

#include "game/flow/FlowScenes.h"
#include "game/flow/audio/AudioClipFiles.h"
#include "platform/Engine.h"
#include "platform/Log.h"

void Splash::Start() {
    StartRoutine(LoadScene(FlowScenes::Loading));
    if (AudioClipFiles* audio = AudioClipFiles::instance()) {
        audio->PlayBackgroundMusic();
    } else {
        tw::Log::Warning("Splash: no AudioClipFiles, so no background music");
    }
}

// Game time: while the consent panel holds the time scale at 0, the splash
// waits with it.
tw::Routine Splash::LoadScene(std::string sceneName) {
    co_await tw::Wait(waitForSecond);
    tw::Engine::Get().LoadScene(sceneName);
}
