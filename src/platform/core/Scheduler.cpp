/*
 * Runs coroutines and delayed calls from one list of entries. Start drives a routine at once to
 * its first wait; after that RunDue resumes those whose time, frame or condition has come, and
 * RunEndOfFrame those waiting for the end of the frame. An entry's leaf is the innermost routine
 * of a chain of awaits, linked upward through parent. Ended entries are only marked dead until
 * Compact or Clear erases them, so indices hold while callbacks append new ones.
 */
#include "platform/core/Scheduler.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Log.hpp"

namespace dr {

RoutineHandle Scheduler::Start(Routine routine, Behaviour* owner) {
    if (!routine) return {};
    // Returning here drops the routine argument, which destroys its frame before any of its body
    // has run.
    if (owner && !owner->gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + owner->name() +
                   "' is inactive!");
        return {};
    }
    Entry e;
    e.id = nextId_++;
    e.leaf = routine.Release();
    e.owner = owner;
    // Remembers that there was an owner, so that a destroyed owner can be told from none at all.
    e.owned = owner != nullptr;
    e.alive = true;
    entries_.push_back(std::move(e));
    ++liveCount_;
    // The index and handle are taken before driving, because the routine may start others and
    // reallocate the list.
    const std::size_t index = entries_.size() - 1;
    const RoutineHandle handle{entries_[index].id};
    Drive(index);
    return handle;
}

RoutineHandle Scheduler::Invoke(std::string_view name, std::function<void()> fn, float seconds,
                                Behaviour* owner, bool realTime) {
    Entry e;
    e.id = nextId_++;
    e.owner = owner;
    e.owned = owner != nullptr;
    e.alive = true;
    e.call = std::move(fn);
    e.name.assign(name);
    e.realTime = realTime;
    // With the clock at 12.0 and a delay of 0.5 the call is due at 12.5. Even a zero delay waits
    // for RunDue; nothing is called from here.
    e.dueTime = (realTime ? Time::UnscaledTimeExact() : Time::TimeExact()) + seconds;
    entries_.push_back(std::move(e));
    ++liveCount_;
    return {entries_.back().id};
}

void Scheduler::Kill(Entry& e) {
    if (!e.alive) return;
    // A frame that is executing cannot be destroyed, so a routine that stops itself is only
    // flagged, and Drive finishes the job once it suspends.
    if (e.running) {
        e.stopRequested = true;
        return;
    }
    e.alive = false;
    --liveCount_;
    dirty_ = true;
    auto h = e.leaf;
    e.leaf = {};
    // Destroys from the leaf outward, reading each parent link before the frame that holds it is
    // gone.
    while (h) {
        auto parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    e.call = nullptr;
}

// Resumes the leaf and keeps going, down into a newly awaited child or up into a waiting parent,
// until the chain reaches a real wait or ends.
void Scheduler::Drive(std::size_t index) {
    for (;;) {
        auto h = entries_[index].leaf;
        h.promise().wait = WaitKind::None;
        entries_[index].running = true;
        h.resume();  // may start routines and grow entries_
        // Looked up again after the resume, since growth of the list would leave an earlier
        // reference dangling.
        Entry& e = entries_[index];
        e.running = false;
        // The running flag is already cleared, so this Kill really tears the chain down. It comes
        // before the error check, so a stopped routine's exception is not logged.
        if (e.stopRequested) {
            Kill(e);
            return;
        }
        auto& p = h.promise();
        // An exception ends the whole chain: it is logged here and not passed on to the awaiting
        // routine.
        if (p.error) {
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine failed: ") + ex.what());
            } catch (...) {
                Log::Error("routine failed");
            }
            Kill(e);
            return;
        }
        if (h.done()) {
            auto parent = p.parent;
            h.destroy();
            if (!parent) {
                e.leaf = {};
                e.alive = false;
                --liveCount_;
                dirty_ = true;
                return;
            }
            // Without this the parent's next wait would look like a child to descend into, and
            // that frame has been destroyed.
            parent.promise().child = {};
            e.leaf = parent;
            continue;  // the awaiting routine goes on in the same frame
        }
        if (p.child) {
            e.leaf = p.child;
            continue;  // a child routine runs synchronously until its first wait
        }
        return;
    }
}

// The frame test holds a routine back for the rest of the frame in suspendFrame, so even a wait of
// zero seconds lasts until a later frame. The 1e-9 absorbs rounding: ten steps of 0.1 add up to
// just under 1.0 and still satisfy a wake time of 1.0.
bool Scheduler::IsDue(const Routine::promise_type& p) const {
    const auto frame = Time::frameCount();
    switch (p.wait) {
        case WaitKind::GameTime:
            return frame > p.suspendFrame && Time::TimeExact() >= p.wakeTime - 1e-9;
        case WaitKind::RealTime:
            return frame > p.suspendFrame && Time::UnscaledTimeExact() >= p.wakeTime - 1e-9;
        case WaitKind::Frame:
            return frame > p.suspendFrame;
        case WaitKind::Condition:
            if (frame <= p.suspendFrame) return false;
            // WaitUntil leaves conditionWhile false and is due on true; with it set, the routine
            // is due on false. An empty condition is never due.
            return p.condition && (p.condition() != p.conditionWhile);
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::RunDue() {
    // The count is fixed up front, so entries added during this pass are first looked at in the
    // next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.alive) continue;
        if (e.owned && !e.owner) {
            Kill(e);
            continue;
        }
        if (e.call) {
            const double now = e.realTime ? Time::UnscaledTimeExact() : Time::TimeExact();
            if (now < e.dueTime - 1e-9) continue;
            // The function is moved out and the entry retired before the call, because the
            // callback may add entries and invalidate e, or cancel its own name.
            auto call = std::move(e.call);
            e.call = nullptr;
            e.alive = false;
            --liveCount_;
            dirty_ = true;
            try {
                call();
            } catch (const std::exception& ex) {
                Log::Error(std::string("delayed call failed: ") + ex.what());
            }
            continue;
        }
        if (e.leaf && IsDue(e.leaf.promise())) Drive(i);
    }
}

void Scheduler::RunEndOfFrame() {
    // Collect first: a routine that waits for the end of the frame again waits for the next one.
    std::uint32_t due[64];
    // The first 64 indices stay on the stack; only beyond that does the vector allocate.
    std::size_t count = 0;
    std::vector<std::uint32_t> more;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.alive && e.leaf && e.leaf.promise().wait == WaitKind::EndOfFrame) {
            if (count < 64) {
                due[count++] = static_cast<std::uint32_t>(i);
            } else {
                more.push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
    auto run = [this](std::uint32_t i) {
        Entry& e = entries_[i];
        // Checked again because a routine run earlier in this batch may have stopped this one.
        if (!e.alive) return;
        if (e.owned && !e.owner) {
            Kill(e);
            return;
        }
        Drive(i);
    };
    for (std::size_t k = 0; k < count; ++k)
        run(due[k]);
    for (auto i : more)
        run(i);
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : entries_) {
        if (e.id == handle.id) {
            Kill(e);
            return;
        }
    }
}

void Scheduler::StopAllOf(const Behaviour* owner, bool routines, bool invokes) {
    if (liveCount_ == 0) return;
    // Kill marks entries without erasing them, so the loop stays valid. Entries without an owner
    // are passed over even when owner is null.
    for (auto& e : entries_) {
        if (!e.alive || !e.owned) continue;
        if (e.owner.Get() != owner) continue;
        if ((e.call && invokes) || (!e.call && routines)) Kill(e);
    }
}

void Scheduler::CancelInvoke(const Behaviour* owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e.alive && e.call && e.owner.Get() == owner && e.name == name) Kill(e);
    }
}

bool Scheduler::IsInvoking(const Behaviour* owner, std::string_view name) const {
    for (const auto& e : entries_) {
        if (e.alive && e.call && e.owner.Get() == owner && e.name == name) return true;
    }
    return false;
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& e : entries_) {
        // A routine that has asked to stop itself still counts as running until it next suspends.
        if (e.id == handle.id) return e.alive;
    }
    return false;
}

// Keeps the remaining entries in starting order but shifts their indices, so it must not run while
// Drive, RunDue or RunEndOfFrame is still using one.
void Scheduler::Compact() {
    if (!dirty_) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.alive; }),
        entries_.end());
    dirty_ = false;
}

void Scheduler::Clear() {
    // Kill comes first because it is what destroys the suspended coroutine frames.
    for (auto& e : entries_)
        Kill(e);
    entries_.clear();
    liveCount_ = 0;
    dirty_ = false;
}

std::size_t Scheduler::ActiveCount() const {
    return liveCount_;
}

}  // namespace dr
