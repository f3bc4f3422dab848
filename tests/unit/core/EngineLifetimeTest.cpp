// One live engine at a time: game code finds it through Engine::Get().
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/store/MemoryPrefs.h"
#include "platform/Engine.h"

namespace tw {
namespace {

TEST(EngineLifetime, ASecondLiveEngineIsRefusedAndTheFirstStaysCurrent) {
    MemoryPrefs prefs;
    auto first = std::make_unique<Engine>(EngineConfig{.prefs = &prefs, .seed = 1});
    try {
        Engine second({.prefs = &prefs, .seed = 2});
        FAIL() << "a second engine was made while the first lives";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "an engine is already running: one engine at a time; destroy it before making another");
    }
    EXPECT_EQ(Engine::Current(), first.get());
    first->RunFrames(1);

    first.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
    Engine next({.prefs = &prefs, .seed = 3});  // one after another is fine
    EXPECT_EQ(&Engine::Get(), &next);
}

}  // namespace
}  // namespace tw
