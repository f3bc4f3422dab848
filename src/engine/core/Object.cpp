/*
 * Gives game objects their identity, their place in the tree, their poses and the switching of
 * their components. World poses are worked out on demand from the parent chain and kept until a
 * change marks the object and its subtree stale. Lookups walk the tree here, while activation,
 * reparenting, attaching and routines are passed on to EngineCore, which also wraps the enable and
 * disable hooks.
 */
#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

#include "engine/core/EngineCore.h"

namespace tw {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Identity::Identity() : id_(g_nextId++), token_(std::make_shared<const int>(0)) {}
// A copy is another object, so it takes a fresh id and token instead of sharing the source's.
Identity::Identity(const Identity&) : Identity() {}
Identity::~Identity() = default;

std::string detail::ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : type.name();
    // The demangled name is in malloc memory and was copied above; after a failure raw is null,
    // which free accepts.
    std::free(raw);
    // Strip namespaces outside template arguments.
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // Only a "::" at depth 0 moves the cut: "tw::Box<tw::Item>" becomes "Box<tw::Item>".
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

// --- Transform -------------------------------------------------------------

// The world pose from the parent's (kept) pose and this local pose; the
// arithmetic is the same as composing the whole chain from the root, so a
// kept pose equals a recomputed one bit for bit.
const Transform::Pose& Transform::World() const {
    if (!stale_) return world_;
    Pose pose;
    if (const GameObject* p = owner_->parent()) {
        const Pose& up = p->transform().World();
        pose.position = up.position;
        pose.raw = up.raw;
        pose.scale = up.scale;
    }
    const Vec3& local = localPosition;
    // Position comes first because it needs the parent's rotation and scale, which the next lines
    // overwrite. With an unrotated parent at x = 10 and scale 2, local x = 1 lands at 10 + 1 * 2 =
    // 12.
    pose.position = pose.position + pose.raw.Rotate(local.Scaled(pose.scale));
    pose.raw = pose.raw * localRotation.get();
    pose.scale = pose.scale.Scaled(localScale);
    // Children compose from raw; the normalized rotation is for readers only, so its rounding does
    // not enter the chain.
    pose.rotation = pose.raw.Normalized();
    world_ = pose;
    stale_ = false;
    return world_;
}

void Transform::FieldChanged() { MarkChanged(); }

// World() refreshes the parent before the child, so below a stale transform nothing is fresh and
// the walk can stop there. Several writes between two reads therefore raise moves_ once.
void Transform::MarkChanged() {
    if (stale_) return;
    stale_ = true;
    ++moves_;
    if (watchers_ > 0) owner_->engine().core().NoteWatchedMove();
    for (const auto& child : owner_->children()) child->transform().MarkChanged();
}

void Transform::GetWorldPose(Vec3& position, Quat& rotation, Vec3& scale) const {
    const Pose& p = World();
    position = p.position;
    rotation = p.rotation;
    scale = p.scale;
}

Quat Transform::rotation() const { return World().rotation; }
Vec3 Transform::position() const { return World().position; }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    const Pose& p = World();
    return p.position + p.rotation.Rotate(local.Scaled(p.scale));
}

// Undoes TransformPoint in reverse order: position, rotation, then scale. The conjugate serves as
// the inverse because the rotation is normalized. An axis scaled to 0 cannot be undone and gives 0
// instead of a division by zero.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Pose& p = World();
    Vec3 v = p.rotation.Conjugate().Rotate(world - p.position);
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(v.x, p.scale.x), safe(v.y, p.scale.y), safe(v.z, p.scale.z)};
}

void Transform::SetPosition(const Vec3& world) {
    GameObject* p = owner_->parent();
    localPosition = p ? p->transform().InverseTransformPoint(world) : world;
}

// World rotation is parent * local, so the parent's inverse must be multiplied on the left.
void Transform::SetRotation(const Quat& world) {
    GameObject* p = owner_->parent();
    localRotation = p ? (p->transform().rotation().Conjugate() * world).Normalized() : world;
}

// --- Component -------------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

// While the object is inactive or the component has not awoken, only the flag changes and no hook
// runs. enabledCalled_ pairs the hooks, so OnDisable runs here only after an OnEnable.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    EngineCore& core = owner_->engine().core();
    if (on && !enabledCalled_) {
        // Set before the hook runs, so an OnEnable that disables its own component still gets its
        // OnDisable.
        enabledCalled_ = true;
        core.Contain(this, "OnEnable", [this] { OnEnable(); });
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        core.Contain(this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::StartRoutine(Routine routine) { engine().core().StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { engine().core().StopRoutines(*this); }

namespace {
// fn is taken by value so that the coroutine owns it; a reference could dangle once the caller
// returns during the wait.
Routine InvokeRoutine(std::function<void()> fn, float delay) {
    co_await Wait(delay);
    fn();
}
// Never ends by itself. With first 0.5 and every 2 it waits 0.5, runs, then waits 2 before each
// further run. With every at 0 or less it still yields a frame per run, without which the loop
// would never give control back.
Routine RepeatRoutine(std::function<void()> fn, float first, float every) {
    if (first > 0) co_await Wait(first);
    for (;;) {
        fn();
        if (every > 0) {
            co_await Wait(every);
        } else {
            co_await NextFrame();
        }
    }
}
}  // namespace

void Component::Invoke(std::function<void()> fn, float delay) { StartRoutine(InvokeRoutine(std::move(fn), delay)); }
void Component::InvokeRepeating(std::function<void()> fn, float first, float every) {
    StartRoutine(RepeatRoutine(std::move(fn), first, every));
}

// --- GameObject ------------------------------------------------------------

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    transform_.owner_ = this;
}
GameObject::~GameObject() = default;

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
    }
    return true;
}

// Compares the state in the hierarchy before and after, since under an inactive parent the flag
// can change without the object becoming active or inactive.
void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    bool wasActive = activeInHierarchy();
    active_ = on;
    bool isActive = activeInHierarchy();
    if (!wasActive && isActive) engine_->core().Activate(*this);
    if (wasActive && !isActive) engine_->core().Deactivate(*this);
}

void GameObject::SetParent(GameObject* parent) { engine_->core().Reparent(*this, parent); }

GameObject& GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("child " + std::to_string(index) + " of \"" + Path() + "\" (it has " +
                                std::to_string(childCount()) + ")");
    }
    return *children_[static_cast<std::size_t>(index)];
}

// Follows direct children one path part at a time, so "a/b" finds "a" here and then "b" in it. The
// first sibling of a name is taken without going back: if it lacks "b", a second "a" is not tried.
// An empty path gives null.
GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    const GameObject* at = this;
    while (!nameOrPath.empty()) {
        auto slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

// Searches depth first in child order, so a match deep under the first child wins over a later
// direct child.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (GameObject* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

// A slash makes the name a path from this object; without one, a descendant at any depth will do.
GameObject& GameObject::Child(std::string_view nameOrPath) const {
    GameObject* found = nameOrPath.find('/') != std::string_view::npos ? FindChild(nameOrPath) : FindDescendant(nameOrPath);
    if (!found) throw MissingObject("\"" + Path() + "\" has no child \"" + std::string(nameOrPath) + "\"");
    return *found;
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->Roots();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::Attach(std::unique_ptr<Component> c) { engine_->core().Attach(*this, std::move(c)); }

void GameObject::ThrowMissingComponent(const std::type_info& type) const {
    throw MissingObject("\"" + Path() + "\" has no " + detail::ShortTypeName(type));
}

}  // namespace tw
