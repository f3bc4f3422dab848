#pragma once
// Routines: C++20 coroutines owned by a component and stepped by the frame
// loop. Inside one, `co_await Wait(s)` waits game time (follows the time
// scale), `co_await WaitRealtime(s)` waits real time, `co_await NextFrame()`
// resumes on the next frame. A routine stops when its owner's object is
// destroyed or deactivated.
#include <coroutine>
#include <exception>
#include <utility>

namespace tw {

enum class WaitKind { None, NextFrame, GameTime, RealTime };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;  // on the clock named by `wait`
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Lazy: the scheduler runs the body up to its first wait when the
        // routine is started.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

namespace detail {
// The clocks a suspending routine measures its wait against.
double GameClock();
double RealClock();

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = kind;
        if (kind == WaitKind::GameTime) p.until = GameClock() + seconds;
        if (kind == WaitKind::RealTime) p.until = RealClock() + seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Wait(float seconds) { return {WaitKind::GameTime, seconds}; }
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealTime, seconds}; }
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace tw
