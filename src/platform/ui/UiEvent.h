#pragma once
// The press and change events of widgets. Two kinds of handler, run in this
// order: bindings, saved with the widget like any other field and copied
// with it, each naming an operation on a target object; and listeners added
// by code. Every handler is contained: one that fails is logged and the
// next still runs.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Operations.h"
#include "platform/Ref.h"

namespace tw::ui {

struct Binding {
    Ref<GameObject> target;
    std::string operation;
    // The operation's argument as text. None: the event's own value
    // (a slider's value, a toggle's state), or no argument at all.
    OpArg argument;
};

namespace detail {
// Runs one binding through the engine's operation table; logs one line
// naming the widget and the operation when it cannot run.
void InvokeBinding(const Ref<const Component>& source, const Binding& binding, const OpArg& eventValue);
void LogListenerFailure(const Ref<const Component>& source, std::size_t index, std::string_view what);
void LogTooDeep(const Ref<const Component>& source);
std::string EventValueText(bool value);
std::string EventValueText(float value);
}  // namespace detail

template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "an event carries at most one value");

public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // Listeners capture the state of the widget they were added to, so a
    // copy keeps the bindings only.
    UiEvent(const UiEvent& other) : bindings(other.bindings) {}
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            bindings = other.bindings;
            listeners_.clear();
        }
        return *this;
    }

    std::vector<Binding> bindings;

    void AddBinding(GameObject& target, std::string operation, OpArg argument = std::nullopt) {
        bindings.push_back({Ref<GameObject>(&target), std::move(operation), std::move(argument)});
    }
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Drops the code listeners; the saved bindings stay.
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Runs every handler for `source`, the widget raising the event. The
    // handler lists are copied first: a handler may change them.
    void Invoke(const Component& source, Args... args) const {
        Ref<const Component> self(&source);
        if (depth_ >= kMaxDepth) {
            detail::LogTooDeep(self);
            return;
        }
        ++depth_;
        struct Unwind {
            int& depth;
            ~Unwind() { --depth; }
        } unwind{depth_};
        OpArg value;
        if constexpr (sizeof...(Args) == 1) value = detail::EventValueText(args...);
        const std::vector<Binding> boundNow = bindings;
        const std::vector<Listener> listenersNow = listeners_;
        for (const Binding& b : boundNow) detail::InvokeBinding(self, b, value);
        for (std::size_t i = 0; i < listenersNow.size(); ++i) {
            try {
                if (listenersNow[i]) listenersNow[i](args...);
            } catch (const std::exception& e) {
                detail::LogListenerFailure(self, i, e.what());
            } catch (...) {
                detail::LogListenerFailure(self, i, "unknown error");
            }
        }
    }

private:
    // A handler that changes its own widget raises the event again; past
    // this depth the change is kept but no longer announced.
    static constexpr int kMaxDepth = 8;
    std::vector<Listener> listeners_;
    mutable int depth_ = 0;
};

}  // namespace tw::ui
