/*
 * Turns each co_await inside a routine into a record on its promise: the kind of wait, when it is
 * over, and the frame it began. Nothing here resumes a routine; the record is there for a
 * scheduler to read.
 */
#include "platform/core/Routine.hpp"

#include "platform/core/FrameAllocator.hpp"
#include "platform/core/Time.hpp"

namespace dr {
namespace {

std::suspend_always Suspend(Routine::promise_type& p, WaitKind kind, double wake = 0) {
    p.wait = kind;
    p.wakeTime = wake;
    p.suspendFrame = Time::frameCount();
    return {};
}

}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // Stores an absolute deadline: at time 10, a wait of 0.5 seconds ends at 10.5.
    return Suspend(*this, WaitKind::GameTime, Time::TimeExact() + w.seconds);
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return Suspend(*this, WaitKind::RealTime, Time::UnscaledTimeExact() + w.seconds);
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    return Suspend(*this, WaitKind::Frame);
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return Suspend(*this, WaitKind::EndOfFrame);
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    condition = std::move(w.condition);
    // Set on both condition waits, as the promise is reused and may hold the value of an earlier
    // one.
    conditionWhile = false;
    return Suspend(*this, WaitKind::Condition);
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    condition = std::move(w.condition);
    conditionWhile = true;
    return Suspend(*this, WaitKind::Condition);
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    wait = WaitKind::None;
    // Release keeps the Routine's destructor from destroying the child's frame. An empty Routine
    // yields a null handle, and the parent continues without suspending.
    return ChildAwaiter{child.Release()};
}

void* Routine::promise_type::operator new(std::size_t size) {
    return FrameAllocator::Allocate(size);
}

// The sized form is needed because the allocator finds the free list from the size.
void Routine::promise_type::operator delete(void* p, std::size_t size) {
    FrameAllocator::Free(p, size);
}

}  // namespace dr
