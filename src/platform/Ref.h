#pragma once
// Weak references to objects and components. Ids are never reused; a Ref
// reports "gone" once its target has been destroyed, so anything that may
// outlive its target holds one of these instead of a raw pointer.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace tw {

// Raised when code reaches through a reference whose target is gone, or
// asks for an object or component that is not there.
class MissingObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The identity of an engine object: a never-reused id and a liveness token
// that weak references watch.
class Identity {
public:
    Identity();
    Identity(const Identity&);  // a copy is a new identity
    Identity& operator=(const Identity&) { return *this; }
    virtual ~Identity();

    std::uint64_t id() const { return id_; }
    const std::shared_ptr<const int>& lifeToken() const { return token_; }

private:
    std::uint64_t id_;
    std::shared_ptr<const int> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit, like a pointer
        if (target && target->lifeToken()) {
            ptr_ = target;
            token_ = target->lifeToken();
            id_ = target->id();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    std::uint64_t id() const { return id_; }

    T& operator*() const { return Deref(); }
    T* operator->() const { return &Deref(); }

    // Same target (by id), regardless of liveness.
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool Is(const T* p) const { return p && alive() && ptr_ == p; }
    void Reset() { *this = Ref(); }

private:
    T& Deref() const {
        T* p = get();
        if (!p) throw MissingObject("reference to a destroyed or missing object");
        return *p;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<const int> token_;
    std::uint64_t id_ = 0;
};

}  // namespace tw
