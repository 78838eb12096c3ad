#pragma once
// Timed routines on C++20 coroutines. A routine runs synchronously until its first wait and is
// then resumed by the world's scheduler when its wait is over:
//
//   Routine CoBlink() {
//       for (int i = 0; i < 5; ++i) { Toggle(); co_await WaitForSeconds{0.1f}; }
//   }
//   StartCoroutine(CoBlink());
//
// Waits: WaitForSeconds (game time), WaitForSecondsRealtime, NextFrame, WaitForEndOfFrame,
// WaitUntil / WaitWhile (a condition checked once a frame), and another Routine (runs to its end).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include "platform/core/Coroutine.hpp"

namespace dr {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

enum class WaitKind : std::uint8_t { None, GameTime, RealTime, Frame, EndOfFrame, Condition };

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        bool conditionWhile = false;
        double wakeTime = 0;
        std::uint64_t suspendFrame = 0;
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> parent;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        struct ChildAwaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child; }
            void await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                child.promise().parent = self;
                self.promise().child = child;
            }
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);

        // Coroutine frames come from a free list so that routines started during a run
        // allocate nothing once the lists are warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a running routine or delayed call; stays valid (and harmless) after it ends.
struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace dr
