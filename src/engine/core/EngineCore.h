#pragma once
// The engine's private state and the frame. Only engine code includes this.
#include <map>
#include <unordered_map>

#include "engine/core/StepAccumulator.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace tw {

class EngineCore {
public:
    EngineCore(Engine& engine, EngineConfig config);
    ~EngineCore();
    void Shutdown();

    // Runs fn, logging one error line naming the component and its object
    // if it throws. Returns false when it threw.
    bool Contain(Component* c, std::string_view what, const std::function<void()>& fn);
    static std::string Describe(const Component& c);

    void Attach(GameObject& owner, std::unique_ptr<Component> c);
    void Activate(GameObject& root);    // object became active in hierarchy
    void Deactivate(GameObject& root);  // object became inactive in hierarchy
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);

    GameObject& Create(std::string name, GameObject* parent);
    GameObject& Clone(const GameObject& source, GameObject* parent);
    void Reparent(GameObject& object, GameObject* parent);
    std::unique_ptr<GameObject> Extract(GameObject& object);
    // A transform that static colliders watch went stale: the physics index
    // compares this count with the one it was built at.
    void NoteWatchedMove() { ++watchedMoves; }
    std::uint64_t watchedMoves = 0;

    static void AwakeAndEnable(EngineCore& core, Component& c);
    static void Teardown(EngineCore& core, GameObject& o);
    static void CloneInto(EngineCore& core, const GameObject& source, GameObject& target);

    // One logic step drawn on its own (the script driver, headless runs).
    void Step();
    // One drawn frame: the logic steps the accumulator owes for `elapsed`
    // seconds of wall time, then one render.
    void Frame(double elapsed);
    void LogicStep(bool draw);
    void SuspendedFrame(float step);
    void AdvanceRealtime(float step);
    void EndOfFrame();
    bool DoLoad(const std::string& name);
    void DestroyNow(GameObject& object);
    void FlushDestroyQueue();

    Engine& engine;
    EngineConfig config;
    std::unique_ptr<Assets> ownedAssets;
    Random random;

    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<Component*> starters;  // not started yet, with a Start or an Update
    std::vector<Component*> updaters;  // with an Update of their own, creation order
    std::vector<Component*>* pendingAwake = nullptr;  // while building or cloning
    std::vector<GameObject*> destroyQueue;

    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
        std::int64_t lastFrame = 0;
    };
    std::vector<RoutineEntry> routines;
    // Routines being resumed right now (nested when one starts another), and
    // those of them asked to stop meanwhile: a running frame is freed only
    // after it suspends.
    std::vector<void*> running;
    std::vector<void*> stopRequested;
    void ResumeRoutine(RoutineEntry& entry);
    void StepRoutines();

    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::string activeScene;
    int sceneId = 1;
    std::string pendingLoad;
    std::shared_ptr<AsyncOperation> asyncOp;
    int asyncFramesLeft = 0;

    double time = 0;
    double realtime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool suspended = false;
    double lastWall = -1;   // the last frame or step, on the wall clock
    double wallStart = 0;   // realtime's zero when it follows the wall
    std::int64_t drawnFrames = 0;
    StepPart part = StepPart::Between;
    double fedRealtime = -1;
    StepAccumulator accumulator;

    struct Hook {
        int token;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks;
    int nextHook = 1;
    std::function<void()> suspendedHook;
    void RunHooks(FramePhase phase);

    std::unordered_map<std::type_index, std::shared_ptr<void>> slots;
    std::vector<void*> slotsByNumber;  // the same slots, by Engine::Slot's type number
};

}  // namespace tw
