/*
 * Runs the game loop and owns the tree of objects, with Engine as a thin front over EngineCore.
 * Step and Frame lead to LogicStep, which moves the clocks, then runs input, Start, Update,
 * routines and the later hooks, and ends in EndOfFrame, where queued destruction and scene loads
 * take place. Objects are owned by roots or by their parent, while starters and updaters hold bare
 * pointers to components, so whatever frees an object must clear those lists too. While
 * pendingAwake is set, new components are gathered there and wake together once the scene or copy
 * is whole.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/EngineCore.h"
#include "platform/Input.h"

namespace tw {

namespace {
Engine* g_current = nullptr;
constexpr double kClockSlack = 1e-7;  // so 120 steps of 1/60 s reach 2 s
constexpr int kAsyncLoadFrames = 6;

double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

template <class Fn>
void ForEachComponent(GameObject& root, Fn&& fn) {
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < root.components().size(); ++i) fn(*root.components()[i]);
    for (std::size_t i = 0; i < root.children().size(); ++i) ForEachComponent(*root.children()[i], fn);
}
}  // namespace

double detail::GameClock() { return Engine::Get().time(); }
double detail::RealClock() { return Engine::Get().realtimeSinceStartup(); }

// An object queued for destruction, or under one: it gets no Start.
static bool Doomed(const GameObject& o) {
    // Destroy marks just the object it is given, so a child has to look up through its parents to
    // learn that it will go with one of them.
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p->destroyed()) return true;
    }
    return false;
}

// --- EngineCore ------------------------------------------------------------

namespace {
EngineConfig Checked(EngineConfig c) {
    // Written as a negated comparison so that NaN is replaced too, not just zero and negative
    // steps.
    if (!(c.fixedStep > 0)) c.fixedStep = 1.0f / 60.0f;
    if (c.maxStepsPerFrame < 1) c.maxStepsPerFrame = 1;
    return c;
}
}  // namespace

// The accumulator reads the checked config, not `c`. This relies on config being declared before
// accumulator in the class.
EngineCore::EngineCore(Engine& e, EngineConfig c)
    : engine(e), config(Checked(c)), random(c.seed), wallStart(WallSeconds()),
      accumulator(config.fixedStep, config.maxStepsPerFrame) {}

EngineCore::~EngineCore() { Shutdown(); }

// Runs twice when an engine ends, from ~Engine and again from ~EngineCore; the second call finds
// both lists empty. Routines go first, while the objects their frames may refer to still exist.
void EngineCore::Shutdown() {
    for (auto& r : routines) {
        if (r.handle) r.handle.destroy();
    }
    routines.clear();
    // Tear down every object, calling OnDisable / OnDestroy as a scene end would.
    while (!roots.empty()) DestroyNow(*roots.back());
}

std::string EngineCore::Describe(const Component& c) {
    return std::string(c.TypeName()) + " on \"" + (c.owner_ ? c.owner_->Path() : std::string("?")) + "\"";
}

bool EngineCore::Contain(Component* c, std::string_view what, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed in " + (c ? Describe(*c) : std::string("engine")) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed in " + (c ? Describe(*c) : std::string("engine")) + ": unknown error");
    }
    return false;
}

// Brings a component as far as its state allows: on an inactive object nothing is called, a
// disabled component gets Awake alone, and an enabled one gets both. Calling it again is harmless,
// since awoken_ and enabledCalled_ record what has been done.
void EngineCore::AwakeAndEnable(EngineCore& core, Component& c) {
    if (c.destroyed_) return;
    if (!c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c.awoken_ = true;
        core.Contain(&c, "Awake", [&c] { c.Awake(); });
    }
    // Everything is tested again because Awake may have disabled or destroyed the component, or
    // switched its object off.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        core.Contain(&c, "OnEnable", [&c] { c.OnEnable(); });
    }
}

void EngineCore::Attach(GameObject& owner, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = &owner;
    // All life flags start false, so a component that came from Clone wakes and starts on its own,
    // whatever state it was copied in.
    raw->awoken_ = raw->started_ = raw->enabledCalled_ = raw->destroyed_ = false;
    owner.components_.push_back(std::move(c));
    const bool updates = raw->HasUpdate();
    // A component with an Update but no Start is listed here too: LogicStep updates only those
    // whose started_ is set, and that happens in the pass over starters.
    if (updates || raw->HasStart()) starters.push_back(raw);
    if (updates) updaters.push_back(raw);
    if (pendingAwake) {
        pendingAwake->push_back(raw);
    } else {
        AwakeAndEnable(*this, *raw);
    }
}

void EngineCore::Activate(GameObject& root) {
    if (pendingAwake) return;  // the build's end wakes everything at once
    ForEachComponent(root, [this](Component& c) { AwakeAndEnable(*this, c); });
}

void EngineCore::Deactivate(GameObject& root) {
    // awoken_ stays set, so an object switched on again gets OnEnable but no second Awake.
    // enabledCalled_ keeps the pair even: OnDisable follows only an OnEnable that was called.
    ForEachComponent(root, [this](Component& c) {
        StopRoutines(c);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            Contain(&c, "OnDisable", [&c] { c.OnDisable(); });
        }
    });
}

// --- routines --------------------------------------------------------------

void EngineCore::ResumeRoutine(RoutineEntry& entry) {
    Component* owner = entry.owner.get();
    entry.lastFrame = frameCount;
    auto handle = entry.handle;
    handle.promise().wait = WaitKind::None;
    // A routine that starts another nests here, so this is a stack. StopRoutines looks in it to
    // learn which coroutine frames are executing and must not be destroyed yet.
    running.push_back(handle.address());
    handle.resume();
    running.pop_back();
    // A stop asked for during the run comes before error and completion. In all three cases the
    // frame is destroyed and entry.handle emptied, which tells the caller that the routine is
    // over.
    auto stop = std::find(stopRequested.begin(), stopRequested.end(), handle.address());
    if (stop != stopRequested.end()) {
        stopRequested.erase(stop);
        handle.destroy();
        entry.handle = {};
    } else if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("routine failed in ") + (owner ? Describe(*owner) : "?") + ": " + e.what());
        } catch (...) {
            Log::Error(std::string("routine failed in ") + (owner ? Describe(*owner) : "?") + ": unknown error");
        }
        handle.destroy();
        entry.handle = {};
    } else if (handle.done()) {
        handle.destroy();
        entry.handle = {};
    }
}

// Runs the routine's first part at once, up to its first wait, before returning. Release hands
// over the coroutine frame, so from there on each way out must destroy it or store it in routines.
void EngineCore::StartRoutine(Component& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return;
    if (owner.destroyed_ || !owner.owner_->activeInHierarchy()) {
        handle.destroy();
        return;
    }
    routines.push_back({Ref<Component>(&owner), handle, frameCount});
    // The vector may grow while the routine runs: resume through an index.
    std::size_t index = routines.size() - 1;
    // A copy, since a reference into routines would dangle if the routine started another and the
    // vector grew. The results are written back by index below.
    RoutineEntry entry = routines[index];
    ResumeRoutine(entry);
    routines[index].handle = entry.handle;
    routines[index].lastFrame = entry.lastFrame;
}

// Entries are emptied here but not erased, because StepRoutines or StartRoutine may be holding an
// index into the vector further up the call stack. StepRoutines sweeps the empty ones out when its
// loop is over.
void EngineCore::StopRoutines(const Component& owner) {
    for (auto& r : routines) {
        if (!r.handle || r.owner.id() != owner.id()) continue;
        if (std::find(running.begin(), running.end(), r.handle.address()) != running.end()) {
            stopRequested.push_back(r.handle.address());
        } else {
            r.handle.destroy();
        }
        r.handle = {};
    }
}

void EngineCore::StepRoutines() {
    // Fixed before the loop: a routine started during this pass has already run its first part and
    // gets its next turn in a later step.
    std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines[i].handle) continue;
        Component* owner = routines[i].owner.get();
        // enabled_ is not asked about: switching an object off ends its routines, while merely
        // disabling the component lets them go on.
        if (!owner || owner->destroyed_ || !owner->owner_->activeInHierarchy()) {
            routines[i].handle.destroy();
            routines[i].handle = {};
            continue;
        }
        const auto& p = routines[i].handle.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None:
            // A routine resumed in frame 7 has lastFrame 7 and is ready from frame 8. A wait of
            // None, as ResumeRoutine leaves it, is treated the same way.
            case WaitKind::NextFrame: ready = frameCount > routines[i].lastFrame; break;
            // `time` is scaled by timeScale, so at scale 0 these waits stand still, while the
            // RealTime ones below run on.
            case WaitKind::GameTime: ready = time + kClockSlack >= p.until; break;
            case WaitKind::RealTime: ready = realtime + kClockSlack >= p.until; break;
        }
        if (!ready) continue;
        RoutineEntry entry = routines[i];
        ResumeRoutine(entry);
        routines[i].handle = entry.handle;
        routines[i].lastFrame = entry.lastFrame;
    }
    std::erase_if(routines, [](const RoutineEntry& r) { return !r.handle; });
}

// --- objects ---------------------------------------------------------------

GameObject& EngineCore::Create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(engine, std::move(name));
    GameObject& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        // A child takes its parent's scene, so what is created under an object kept across loads
        // carries scene 0 as well. A new root belongs to the current scene.
        obj->scene_ = parent->scene_;
        parent->children_.push_back(std::move(obj));
    } else {
        obj->scene_ = sceneId;
        roots.push_back(std::move(obj));
    }
    return ref;
}

// Expects pendingAwake to be set, as Clone does, so that Attach wakes nothing while the copy is
// half built.
void EngineCore::CloneInto(EngineCore& core, const GameObject& source, GameObject& target) {
    target.SetActive(source.activeSelf());
    target.transform().localPosition = source.transform().localPosition;
    target.transform().localRotation = source.transform().localRotation;
    target.transform().localScale = source.transform().localScale;
    for (const auto& c : source.components()) {
        if (c->destroyed()) continue;
        core.Attach(target, c->Clone());
    }
    for (const auto& child : source.children()) {
        GameObject& copy = core.Create(child->name(), &target);
        CloneInto(core, *child, copy);
    }
}

GameObject& EngineCore::Clone(const GameObject& source, GameObject* parent) {
    std::vector<Component*> local;
    // Inside a scene build or an outer Clone the list already there is used, and whoever set it
    // does the waking. Only the outermost Clone wakes its own components.
    std::vector<Component*>* outer = pendingAwake;
    if (!outer) pendingAwake = &local;
    GameObject& copy = Create(source.name(), parent);
    CloneInto(*this, source, copy);
    if (!outer) {
        // Cleared before the waking loop: what an Awake creates then wakes at once, and is not
        // added to `local` while the loop walks it.
        pendingAwake = nullptr;
        for (Component* c : local) AwakeAndEnable(*this, *c);
    }
    return copy;
}

// Unlinks the object and passes its ownership to the caller, leaving parent_ as it was. Null means
// that it was not in the list where its parent_ says it should be.
std::unique_ptr<GameObject> EngineCore::Extract(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}

void EngineCore::Reparent(GameObject& object, GameObject* parent) {
    if (object.parent_ == parent) return;
    // Walks up from the new parent; meeting the object itself would make a cycle. The check comes
    // before any change, so a refused move leaves the tree as it was.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == &object) throw std::invalid_argument("cannot parent \"" + object.Path() + "\" under itself");
    }
    // Compared with the state after the move: an active object put under an inactive parent must
    // get its OnDisable, and one brought out from there its Awake or OnEnable.
    bool wasActive = object.activeInHierarchy();
    auto owned = Extract(object);
    if (!owned) return;
    object.parent_ = parent;
    if (parent) {
        object.scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
    } else {
        object.scene_ = sceneId;
        roots.push_back(std::move(owned));
    }
    object.transform().MarkChanged();  // the same local pose under a new parent
    bool isActive = object.activeInHierarchy();
    if (!wasActive && isActive) Activate(object);
    if (wasActive && !isActive) Deactivate(object);
}

// Goes depth first, so children get their OnDestroy before their parent does. Nothing is freed
// here; the objects stay readable for the callbacks.
void EngineCore::Teardown(EngineCore& core, GameObject& o) {
    for (auto& child : o.children_) Teardown(core, *child);
    for (auto& c : o.components_) {
        if (c->destroyed_) continue;
        core.StopRoutines(*c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            core.Contain(c.get(), "OnDisable", [&c] { c->OnDisable(); });
        }
        // OnDestroy is the counterpart of Awake: a component that never woke is not told.
        if (c->awoken_) core.Contain(c.get(), "OnDestroy", [&c] { c->OnDestroy(); });
        c->destroyed_ = true;
    }
    // Makes a later Engine::Destroy on this object return early, so it does not queue a pointer
    // that is about to be freed.
    o.destroyQueued_ = true;
}

void EngineCore::DestroyNow(GameObject& object) {
    Teardown(*this, object);
    auto owned = Extract(object);
    auto gone = [](Component* c) { return c->destroyed_; };
    // `gone` reads each component, so both lists must be purged while `owned` still keeps the
    // components alive.
    std::erase_if(starters, gone);
    std::erase_if(updaters, gone);
    // `owned` frees the object, its children and components here.
}

void EngineCore::FlushDestroyQueue() {
    // Loops because OnDestroy handlers may queue more objects; those land in the emptied
    // destroyQueue and go in the next round.
    while (!destroyQueue.empty()) {
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        // Destroy outermost first; a child of a destroyed parent is gone with it.
        std::vector<std::uint64_t> done;
        for (GameObject* o : queue) {
            bool underQueued = false;
            for (GameObject* p = o->parent_; p; p = p->parent_) {
                if (std::find(queue.begin(), queue.end(), p) != queue.end()) underQueued = true;
            }
            if (!underQueued) DestroyNow(*o);
        }
    }
}

bool EngineCore::DoLoad(const std::string& name) {
    auto it = scenes.find(name);
    if (it == scenes.end()) {
        Log::Error("scene \"" + name + "\" is not in the build; staying in \"" + activeScene + "\"");
        return false;
    }
    // Queued objects go first: the loop below frees whole roots, and would leave destroyQueue
    // pointing at freed objects.
    FlushDestroyQueue();
    // Runs backwards and checks the index again, as callbacks during DestroyNow may shorten the
    // list. Roots with scene_ 0 were marked by DontDestroyOnLoad and stay.
    for (std::size_t i = roots.size(); i-- > 0;) {
        if (i < roots.size() && roots[i]->scene_ != 0) DestroyNow(*roots[i]);
    }
    // Raised before the builder runs, so the roots it creates belong to the new scene.
    ++sceneId;
    activeScene = name;
    std::vector<Component*> built;
    pendingAwake = &built;
    try {
        it->second(engine);
    } catch (const std::exception& e) {
        // What the builder made before it threw is kept, and wakes below like a complete scene.
        Log::Error("building scene \"" + name + "\" failed: " + e.what());
    }
    pendingAwake = nullptr;
    for (Component* c : built) AwakeAndEnable(*this, *c);
    // Copies that removed themselves while waking go now, never started.
    FlushDestroyQueue();
    Log::Info("scene \"" + name + "\" loaded");
    // A scene change is a pause in play: a good moment for the disk.
    config.prefs->RequestSync();
    return true;
}

void EngineCore::RunHooks(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    auto copy = hooks;
    // Because of the copy, a hook removed during this pass may still run once more, and one added
    // waits for the next pass.
    for (auto& h : copy) {
        if (h.phase != phase) continue;
        try {
            h.fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("frame hook failed: ") + e.what());
        }
    }
}

void EngineCore::AdvanceRealtime(float step) {
    // A fed value is used once, then -1 marks it as spent. It replaces the clock outright, even if
    // that moves it back.
    if (fedRealtime >= 0) {
        realtime = fedRealtime;
        fedRealtime = -1;
        return;
    }
    // Windowed, the clocks of the world outside (an ad's countdown, waits
    // for real seconds) follow the wall; elsewhere they are the steps' sum.
    if (config.wallClock) {
        // The larger value wins so that the clock does not step back when a fed time was ahead of
        // the wall.
        realtime = std::max(realtime, WallSeconds() - wallStart);
    } else {
        realtime += step;
    }
}

// Under a full-screen ad no game step runs: input, the ads' overlay on its
// own clock, and render.
void EngineCore::SuspendedFrame(float step) {
    // frameCount and time stand still and the Net hooks are not run, so routines and finished
    // background jobs wait until play goes on.
    unscaledDeltaTime = step;
    deltaTime = 0;
    AdvanceRealtime(step);
    ++drawnFrames;
    part = StepPart::Input;
    RunHooks(FramePhase::Input);
    part = StepPart::Logic;
    Input::Of(engine).BeginFrame();  // keys pressed under a full-screen ad go to it
    if (suspendedHook) {
        try {
            suspendedHook();
        } catch (const std::exception& e) {
            Log::Error(std::string("suspended hook failed: ") + e.what());
        }
    }
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    part = StepPart::Between;
}

void EngineCore::Step() {
    const float step = config.fixedStep;
    const double now = WallSeconds();
    // lastWall is negative before the first step, which then counts as one fixed step. The clamp
    // bounds a long stall: if maxStep were 0.1, a gap of 3 s would count as 0.1 s. The result
    // matters only to a suspended frame; LogicStep uses fixedStep.
    const float wallStep = lastWall < 0 ? step : static_cast<float>(std::clamp(now - lastWall, 0.0, static_cast<double>(config.maxStep)));
    lastWall = now;
    if (suspended) {
        SuspendedFrame(config.wallClock ? wallStep : step);
        return;
    }
    ++drawnFrames;
    LogicStep(true);
}

void EngineCore::Frame(double elapsed) {
    // Kept so that Engine::Frame can measure the next elapsed time from here.
    lastWall = WallSeconds();
    if (suspended) {
        accumulator.Reset();  // the ad's time is not owed to the game
        SuspendedFrame(static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(config.maxStep))));
        return;
    }
    ++drawnFrames;
    const int steps = accumulator.Advance(elapsed);
    if (steps == 0) {
        RunHooks(FramePhase::Render);  // the last state again
        return;
    }
    for (int i = 0; i < steps; ++i) {
        // Only the last step of a batch draws: of 3 steps, those with i = 0 and 1 are logic alone.
        // A step that suspends the engine ends the batch early, and LogicStep draws it for that
        // reason.
        LogicStep(i == steps - 1);
        if (suspended) {
            accumulator.Reset();
            break;
        }
    }
}

// Events are polled in each step's Input hooks, so a press lands in the
// first step after it and its edge ends with that step; a frame of no steps
// leaves it queued for the next.
void EngineCore::LogicStep(bool draw) {
    const float step = config.fixedStep;
    ++frameCount;
    unscaledDeltaTime = step;
    // With a step of 1/60 s and timeScale 0.5, game time gains 1/120 s. At scale 0 Update still
    // runs, with a deltaTime of 0.
    deltaTime = step * timeScale;
    time += deltaTime;
    AdvanceRealtime(step);

    part = StepPart::Input;
    RunHooks(FramePhase::Input);
    part = StepPart::Logic;
    Input::Of(engine).BeginFrame();

    // Start: components created during this pass wait for the next frame,
    // after those still waiting to become active.
    std::vector<Component*> starting;
    // The swap leaves starters empty, so what a Start attaches goes into a fresh list and not into
    // the one being walked.
    starting.swap(starters);
    std::vector<Component*> waiting;
    for (Component* c : starting) {
        if (c->destroyed_ || c->started_) continue;
        if (!c->awoken_ || !c->isActiveAndEnabled() || Doomed(*c->owner_)) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        Contain(c, "Start", [c] { c->Start(); });
    }
    // If A is still inactive and B's Start attaches C, starters ends up as A, C: creation order is
    // kept.
    waiting.insert(waiting.end(), starters.begin(), starters.end());
    starters.swap(waiting);
    const std::size_t count = updaters.size();
    // `count` leaves out components added by an Update; the second test covers a list that shrank
    // because a callback destroyed objects at once.
    for (std::size_t i = 0; i < count && i < updaters.size(); ++i) {
        Component* c = updaters[i];
        // No Update comes before Start. A component started in the pass above gets its first
        // Update in the same step.
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        Contain(c, "Update", [c] { c->Update(); });
    }
    StepRoutines();
    RunHooks(FramePhase::Net);
    RunHooks(FramePhase::Sound);
    // Drawn before the end of the step, as a scene loaded there starts on the next.
    if (draw || suspended) RunHooks(FramePhase::Render);
    EndOfFrame();
    part = StepPart::Between;
}

void EngineCore::EndOfFrame() {
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroyQueue();
    if (!pendingLoad.empty()) {
        // Moved out before the load, so a LoadScene called while the new scene builds or wakes is
        // kept for the next step instead of being cleared.
        std::string name = std::move(pendingLoad);
        pendingLoad.clear();
        // A plain load of another scene calls off the waiting async one, whose operation then
        // never reports isDone.
        if (asyncOp && asyncOp->sceneName != name) asyncOp.reset();
        DoLoad(name);
    }
    if (asyncOp) {
        if (asyncFramesLeft > 0) {
            --asyncFramesLeft;
            // From 6 frames left, the first pass leaves 5 and gives 0.9 * 1 / 6 = 0.15, the sixth
            // gives 0.9, and the seventh loads the scene and sets 1.
            asyncOp->progress = 0.9f * static_cast<float>(kAsyncLoadFrames - asyncFramesLeft) / kAsyncLoadFrames;
        } else {
            // Taken out first, so an async load requested by the new scene while it wakes is not
            // overwritten.
            auto op = std::move(asyncOp);
            asyncOp.reset();
            DoLoad(op->sceneName);
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
}

// --- Engine ----------------------------------------------------------------

namespace {
// Game code reaches the engine through Engine::Get(): a second live engine
// would take that over, and leave the first with none once destroyed.
const EngineConfig& RefuseSecondEngine(const EngineConfig& config) {
    if (g_current) {
        throw std::logic_error("an engine is already running: one engine at a time; destroy it before making another");
    }
    if (!config.prefs) throw std::invalid_argument("engine needs a stored-settings backend");
    return config;
}
}  // namespace

// The check runs while the argument for EngineCore is being made, so a refused engine builds no
// core and leaves g_current alone.
Engine::Engine(EngineConfig config) : core_(std::make_unique<EngineCore>(*this, RefuseSecondEngine(config))) {
    g_current = this;
}

Engine::~Engine() {
    // Objects are torn down while the engine is still reachable: OnDestroy
    // handlers may ask it for time or stored settings.
    core_->Shutdown();
    core_.reset();
    if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }
Engine& Engine::Get() {
    if (!g_current) throw MissingObject("no engine is running");
    return *g_current;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) { return core_->Create(std::move(name), parent); }
GameObject& Engine::Instantiate(const GameObject& source, GameObject* parent) { return core_->Clone(source, parent); }

// The object stays alive until the queue is flushed, at the end of the step or by a scene load.
// The flag keeps a repeated call from queuing it twice.
void Engine::Destroy(GameObject& object) {
    if (object.destroyQueued_) return;
    object.destroyQueued_ = true;
    core_->destroyQueue.push_back(&object);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // DoLoad looks only at the scene_ of roots, so keeping a child means keeping the whole tree it
    // belongs to.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->scene_ = 0;
        for (auto& c : o->children()) stack.push_back(c.get());
    }
}

// An inactive object hides everything under it. The object itself is tested before its children,
// and the first match wins.
static GameObject* FindActive(const GameObject& o, std::string_view name) {
    if (!o.activeSelf()) return nullptr;
    if (o.name() == name) return const_cast<GameObject*>(&o);
    for (const auto& c : o.children()) {
        if (GameObject* f = FindActive(*c, name)) return f;
    }
    return nullptr;
}

// With a slash, the first part must name a root: "A/B" looks for B from an active root A, and
// tries the next root called A if that fails. A plain name matches at any depth.
GameObject* Engine::Find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        for (const auto& r : core_->roots) {
            if (r->name() != head || !r->activeSelf()) continue;
            GameObject* f = r->FindChild(nameOrPath.substr(slash + 1));
            if (f && f->activeInHierarchy()) return f;
        }
        return nullptr;
    }
    for (const auto& r : core_->roots) {
        if (GameObject* f = FindActive(*r, nameOrPath)) return f;
    }
    return nullptr;
}

static void CollectNamed(const GameObject& o, std::string_view name, std::vector<GameObject*>& out) {
    if (o.name() == name) out.push_back(const_cast<GameObject*>(&o));
    for (const auto& c : o.children()) CollectNamed(*c, name, out);
}

// Unlike Find, this also returns inactive objects.
std::vector<GameObject*> Engine::FindAll(std::string_view name) const {
    std::vector<GameObject*> out;
    for (const auto& r : core_->roots) CollectNamed(*r, name, out);
    return out;
}

const std::vector<std::unique_ptr<GameObject>>& Engine::Roots() const { return core_->roots; }

Engine::InvokeResult Engine::InvokeOperation(GameObject& object, std::string_view operation, const OpArg& arg,
                                             std::string* error) {
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        const OperationTable* table = c->Ops();
        const OpFn* fn = table ? table->Find(operation) : nullptr;
        // The first live component that has the operation takes the call; later ones are not
        // tried, even if it throws.
        if (!fn || c->destroyed()) continue;
        try {
            (*fn)(*c, arg);
            return InvokeResult::Ok;
        } catch (const BadArgument& e) {
            // A bad argument is the caller's matter and is only returned; other exceptions are
            // logged as well.
            if (error) *error = std::string(operation) + ": " + e.what();
            return InvokeResult::BadArgument;
        } catch (const std::exception& e) {
            Log::Error(std::string(operation) + " failed in " + EngineCore::Describe(*c) + ": " + e.what());
            if (error) *error = e.what();
            return InvokeResult::Failed;
        }
    }
    if (error) *error = "\"" + object.Path() + "\" has no operation " + std::string(operation);
    return InvokeResult::UnknownOperation;
}

float Engine::deltaTime() const { return core_->deltaTime; }
float Engine::unscaledDeltaTime() const { return core_->unscaledDeltaTime; }
double Engine::time() const { return core_->time; }
double Engine::realtimeSinceStartup() const { return core_->realtime; }
float Engine::timeScale() const { return core_->timeScale; }
void Engine::SetTimeScale(float scale) {
    const float next = scale < 0 ? 0 : scale;
    // Play stops (pause, an end screen, an offer): the disk's turn.
    if (next == 0 && core_->timeScale != 0) core_->config.prefs->RequestSync();
    core_->timeScale = next;
}
std::int64_t Engine::frameCount() const { return core_->frameCount; }

Prefs& Engine::prefs() const { return *core_->config.prefs; }
Random& Engine::random() { return core_->random; }
const Assets& Engine::assets() const {
    if (!core_->config.assets) throw MissingObject("no assets folder");
    return *core_->config.assets;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) { core_->scenes[std::move(name)] = std::move(builder); }
bool Engine::HasScene(std::string_view name) const { return core_->scenes.find(name) != core_->scenes.end(); }
std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, b] : core_->scenes) out.push_back(name);
    return out;
}

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("scene \"" + std::string(name) + "\" is not in the build; staying in \"" + core_->activeScene + "\"");
        return;
    }
    // Only notes the name; EndOfFrame does the load, so the calling code finishes its step in the
    // old scene. Of several calls in a step the last wins.
    core_->pendingLoad = std::string(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = std::string(name);
    if (!HasScene(name)) {
        Log::Error("scene \"" + std::string(name) + "\" is not in the build; staying in \"" + core_->activeScene + "\"");
        return op;  // never finishes, like a load that cannot start
    }
    core_->asyncOp = op;
    core_->asyncFramesLeft = kAsyncLoadFrames;
    return op;
}

const std::string& Engine::activeSceneName() const { return core_->activeScene; }
int Engine::sceneLoadCount() const { return core_->sceneId - 1; }
// Loads inside the call, unlike the two above: references to objects of the old scene are dead
// when it returns, unless those were kept.
bool Engine::LoadSceneNow(std::string_view name) { return core_->DoLoad(std::string(name)); }

void Engine::Step() { core_->Step(); }
void Engine::Frame() {
    if (!core_->config.wallClock) {
        core_->Step();
        return;
    }
    const double last = core_->lastWall;
    const double now = WallSeconds();
    // The first frame has nothing to measure from and is given one fixed step.
    core_->Frame(last < 0 ? core_->config.fixedStep : now - last);
}
void Engine::Frame(double elapsedSeconds) { core_->Frame(elapsedSeconds); }
std::int64_t Engine::drawnFrameCount() const { return core_->drawnFrames; }
bool Engine::wallClock() const { return core_->config.wallClock; }
StepPart Engine::stepPart() const { return core_->part; }
void Engine::FeedRealtime(double seconds) { core_->fedRealtime = seconds; }
void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) core_->Step();
}
void Engine::SetSuspended(bool s) { core_->suspended = s; }
bool Engine::suspended() const { return core_->suspended; }

// Hooks of one phase run in the order they were added. Tokens count up from 1 and are not reused
// after a removal.
int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int token = core_->nextHook++;
    core_->hooks.push_back({token, phase, std::move(hook)});
    return token;
}
void Engine::RemoveFrameHook(int token) {
    std::erase_if(core_->hooks, [token](const EngineCore::Hook& h) { return h.token == token; });
}
void Engine::SetSuspendedHook(std::function<void()> hook) { core_->suspendedHook = std::move(hook); }

std::shared_ptr<void>& Engine::SlotPtr(std::type_index type) { return core_->slots[type]; }

std::size_t Engine::NewSlotNumber() {
    // Shared by the whole process, not held per engine, hence atomic: a number stays unique while
    // each engine keeps its own list.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void* Engine::CachedSlot(std::size_t number) const {
    const auto& list = core_->slotsByNumber;
    return number < list.size() ? list[number] : nullptr;
}

void Engine::CacheSlot(std::size_t number, void* slot) {
    auto& list = core_->slotsByNumber;
    // Gaps are filled with null, which CachedSlot also returns for numbers past the end, so both
    // read as not cached.
    if (number >= list.size()) list.resize(number + 1, nullptr);
    list[number] = slot;
}

}  // namespace tw
