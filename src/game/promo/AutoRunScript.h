#pragma once
// The start-up hook of the cross-promotion module, run once per app run
// right after the first scene has loaded.
namespace tw {
class Engine;
}

struct AutoRunScript {
    static void OnRuntimeMethodLoad(tw::Engine& engine);
};
