#pragma once
// The engine as the game sees it: objects, time, scenes, stored settings,
// randomness and the shipped assets. One engine runs at a time; game code
// reaches it through Engine::Get().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Assets.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace tw {

class EngineCore;

// The handle of an asynchronous scene load.
class AsyncOperation {
public:
    // 0 to 0.9 while loading, 1 once the scene is active.
    float progress = 0.0f;
    bool isDone = false;
    std::string sceneName;
};

using SceneBuilder = std::function<void(Engine&)>;

// Where engine modules plug into the frame, in frame order.
enum class FramePhase { Input, Net, Sound, Render, EndOfFrame };
// Where the engine is: between steps, in a step's input hooks, or past them.
enum class StepPart { Between, Input, Logic };

struct EngineConfig {
    Prefs* prefs = nullptr;         // required
    const Assets* assets = nullptr; // optional
    std::uint64_t seed = 1;
    float fixedStep = 1.0f / 60.0f; // seconds per logic step, everywhere
    int maxStepsPerFrame = 5;       // beyond this a drawn frame owes nothing more: the game slows
    // Windowed: real time (realtimeSinceStartup, an ad's own countdown)
    // follows the wall clock; otherwise it is the sum of the steps.
    bool wallClock = false;
    float maxStep = 0.25f;          // on the wall clock: the longest a suspended frame counts
};

class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine; Get throws MissingObject when there is none.
    static Engine* Current();
    static Engine& Get();

    // --- objects ---------------------------------------------------------
    // A new active object at the end of `parent`'s children, or a root of
    // the scene being built (or of the active scene).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A deep copy of `source` (children, local layout, active flags,
    // components with their fields) as the last child of `parent`.
    GameObject& Instantiate(const GameObject& source, GameObject* parent);
    // Queues `object` (and its children) for destruction at the end of
    // the frame.
    void Destroy(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);

    // The first active object with this exact name; a "/"-joined path
    // matches from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    // Every object bearing this name, active or not.
    std::vector<GameObject*> FindAll(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const;
    template <class T>
    T* FindComponent() const {
        for (const auto& root : Roots()) {
            if (T* t = root->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }

    // Invokes a bound operation by name on the first component of
    // `object` that has it. Errors inside the operation are contained and
    // logged; BadArgument and an unknown name are reported to the caller.
    enum class InvokeResult { Ok, UnknownOperation, BadArgument, Failed };
    InvokeResult InvokeOperation(GameObject& object, std::string_view operation, const OpArg& arg,
                                 std::string* error = nullptr);

    // --- time ------------------------------------------------------------
    float deltaTime() const;          // the fixed step x time scale
    float unscaledDeltaTime() const;  // the fixed step (under an ad: the frame's real time)
    double time() const;              // game time since start (scaled)
    double realtimeSinceStartup() const;
    float timeScale() const;
    void SetTimeScale(float scale);
    std::int64_t frameCount() const;       // logic steps run
    std::int64_t drawnFrameCount() const;  // frames rendered (steps drawn alone included)
    bool wallClock() const;
    StepPart stepPart() const;
    // A replayed game: the real time the next step reads, as recorded.
    void FeedRealtime(double seconds);

    // --- services --------------------------------------------------------
    Prefs& prefs() const;
    Random& random();
    const Assets& assets() const;  // throws MissingObject when none

    // --- scenes ----------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    // Replaces the active scene at the end of this frame. Unknown names log
    // an error and change nothing.
    void LoadScene(std::string_view name);
    // Loads over a few frames; the returned operation reports progress and
    // the new scene becomes active as soon as it is ready.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const;
    // How many scene loads have completed, reloads of the same scene included.
    int sceneLoadCount() const;
    // Builds a scene right now, outside any frame (start-up, tests).
    bool LoadSceneNow(std::string_view name);

    // --- the frame -------------------------------------------------------
    // One logic step, drawn.
    void Step();
    void RunFrames(int frames);
    // One drawn frame of the windowed loop: the steps owed for the wall time
    // since the last frame (at most maxStepsPerFrame), then one render. Off
    // the wall clock it is exactly one step. The second form is handed the
    // frame's length.
    void Frame();
    void Frame(double elapsedSeconds);
    // While suspended (a full-screen ad is up) no game frame runs: only the
    // Input, Render and EndOfFrame hooks and the suspended hook.
    void SetSuspended(bool suspended);
    bool suspended() const;
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int token);
    void SetSuspendedHook(std::function<void()> hook);

    // Per-engine storage for the static state of game classes (singleton
    // instances and the like), dropped with the engine.
    template <class T>
    T& Slot() {
        // Each slot type gets a small number once, so the lookup on hot paths
        // is an array index rather than a hash of the type's name.
        static const std::size_t number = NewSlotNumber();
        if (void* cached = CachedSlot(number)) return *static_cast<T*>(cached);
        auto& p = SlotPtr(std::type_index(typeid(T)));
        if (!p) p = std::make_shared<T>();
        CacheSlot(number, p.get());
        return *static_cast<T*>(p.get());
    }

    EngineCore& core() { return *core_; }

private:
    std::shared_ptr<void>& SlotPtr(std::type_index type);
    static std::size_t NewSlotNumber();
    void* CachedSlot(std::size_t number) const;
    void CacheSlot(std::size_t number, void* slot);
    std::unique_ptr<EngineCore> core_;
};

}  // namespace tw
