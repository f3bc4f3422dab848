#pragma once
// Game objects, transforms and components: the scene graph the whole game
// is built from.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/Math.h"
#include "platform/Operations.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Tracked.h"

namespace tw {

class Engine;
class GameObject;
class Component;
namespace physics {
class StaticIndex;
}

// Local pose relative to the parent. The world pose is composed on demand
// and kept until this transform or one above it changes (assigning a local
// field, SetPosition/SetRotation, a new parent).
class Transform {
public:
    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Tracked<Vec3, Transform> localPosition{this};
    Tracked<Quat, Transform> localRotation{this};
    Tracked<Vec3, Transform> localScale{this, Vec3{1, 1, 1}};

    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    Vec3 forward() const { return rotation().Forward(); }
    Vec3 TransformPoint(const Vec3& local) const;
    // World position, rotation and scale in one pass (cheaper than asking
    // for each).
    void GetWorldPose(Vec3& position, Quat& rotation, Vec3& scale) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    friend class EngineCore;
    friend class physics::StaticIndex;
    friend class Tracked<Vec3, Transform>;
    friend class Tracked<Quat, Transform>;

    struct Pose {
        Vec3 position;
        Quat raw;       // the product of the local rotations, as composed
        Quat rotation;  // raw, normalised
        Vec3 scale{1, 1, 1};
    };
    const Pose& World() const;
    void FieldChanged();
    // Marks this world pose and every one below it stale. A stale pose's
    // children are all stale too, so the walk stops at the first one.
    void MarkChanged();

    GameObject* owner_ = nullptr;
    mutable Pose world_;
    mutable bool stale_ = true;
    // Static colliders on this object: their index hears when it moves.
    std::uint16_t watchers_ = 0;
    std::uint32_t moves_ = 0;  // times the world pose went stale
};

class Component : public Identity {
public:
    ~Component() override;

    // The lifecycle, in the engine's fixed order: Awake at creation (or at
    // first activation), OnEnable, Start once before the first Update,
    // Update every frame (also at time scale 0), OnDisable, OnDestroy.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const OperationTable* Ops() const { return nullptr; }
    // Whether the class has its own Start / Update, so the frame can skip
    // the many components that have neither (colliders, markers, texts).
    virtual bool HasStart() const { return true; }
    virtual bool HasUpdate() const { return true; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // Starts a routine owned by this component; it runs to its first wait
    // at once.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // Thin helpers over routines, on game time.
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::function<void()> fn, float first, float every);
    void CancelInvoke() { StopAllRoutines(); }

protected:
    Component() = default;
    Component(const Component& other) : Identity(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class EngineCore;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
};

namespace detail {
std::string ShortTypeName(const std::type_info& type);
}

// CRTP base for concrete components: type name, cloning and the
// operation table from T::Bind(Operations<T>&) when T declares one.
template <class T>
class Behaviour : public Component {
public:
    std::string_view TypeName() const override {
        static const std::string name = detail::ShortTypeName(typeid(T));
        return name;
    }
    std::unique_ptr<Component> Clone() const override {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(*this));
        } else {
            throw std::logic_error(std::string(TypeName()) + " cannot be cloned");
        }
    }
    const OperationTable* Ops() const override { return &Table(); }
    // &T::Update names Component::Update unless T (or a base below
    // Behaviour) declares its own.
    bool HasStart() const override { return !std::is_same_v<decltype(&T::Start), void (Component::*)()>; }
    bool HasUpdate() const override { return !std::is_same_v<decltype(&T::Update), void (Component::*)()>; }
    static const OperationTable& Table() {
        static const OperationTable table = [] {
            OperationTable t;
            if constexpr (requires(Operations<T>& ops) { T::Bind(ops); }) {
                Operations<T> ops(t);
                T::Bind(ops);
            }
            return t;
        }();
        return table;
    }
};

namespace detail {
// dynamic_cast walks the class graph, comparing type names as it goes; for a
// final component class an exact type match means the same and costs far
// less, and lookups of components run many times a frame.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}
}  // namespace detail

class GameObject final : public Identity {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "Root/Child/Grandchild".
    std::string Path() const;

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: a root of its scene),
    // keeping its local layout.
    void SetParent(GameObject* parent);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for an index outside the children.
    GameObject& GetChild(int index) const;
    // A direct child by exact name, or a path of names joined by "/".
    GameObject* FindChild(std::string_view nameOrPath) const;
    // The first descendant (depth first, in child order) with that name.
    GameObject* FindDescendant(std::string_view name) const;
    // As FindDescendant, but throws MissingObject naming what is missing.
    GameObject& Child(std::string_view nameOrPath) const;
    int SiblingIndex() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    // As GetComponent, but throws MissingObject when absent.
    template <class T>
    T& Get() const {
        if (T* t = GetComponent<T>()) return *t;
        ThrowMissingComponent(typeid(T));
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (T* t = GetComponent<T>(); t && (includeInactive || activeInHierarchy())) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (auto* t = detail::ComponentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    bool destroyed() const { return destroyQueued_; }

private:
    friend class EngineCore;
    friend class Engine;
    friend class Component;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    [[noreturn]] void ThrowMissingComponent(const std::type_info& type) const;

    Engine* engine_;
    std::string name_;
    bool active_ = true;
    bool destroyQueued_ = false;
    int scene_ = 0;
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tw
