#pragma once
// Runs timed routines and delayed calls for the world, in the frame phases where they are due.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

namespace dr {

class Behaviour;

class Scheduler {
  public:
    // owner may be null: the routine then runs until it ends (an asynchronous task).
    RoutineHandle Start(Routine routine, Behaviour* owner);
    RoutineHandle Invoke(std::string_view name, std::function<void()> fn, float seconds,
                         Behaviour* owner, bool realTime = false);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Behaviour* owner, bool routines, bool invokes);
    void CancelInvoke(const Behaviour* owner, std::string_view name);
    bool IsInvoking(const Behaviour* owner, std::string_view name) const;
    bool IsRunning(RoutineHandle handle) const;

    // After Update: routines whose wait is over, delayed calls that are due.
    void RunDue();
    // After rendering: routines waiting for the end of the frame.
    void RunEndOfFrame();
    void Compact();
    void Clear();
    std::size_t ActiveCount() const;

  private:
    struct Entry {
        std::uint32_t id = 0;
        Routine::Handle leaf;  // innermost routine being awaited
        Ref<Behaviour> owner;
        bool owned = false;
        bool alive = false;
        // A routine cannot be destroyed while it runs; a stop from inside waits for it to suspend.
        bool running = false;
        bool stopRequested = false;
        // Delayed call
        std::function<void()> call;
        std::string name;
        double dueTime = 0;
        bool realTime = false;
    };
    void Drive(std::size_t index);
    void Kill(Entry& e);
    bool IsDue(const Routine::promise_type& p) const;

    std::vector<Entry> entries_;
    std::uint32_t nextId_ = 1;
    std::size_t liveCount_ = 0;
    bool dirty_ = false;
};

}  // namespace dr
