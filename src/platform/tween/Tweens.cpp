/*
 * Runs property animations from a pool of reusable slots. A starter fills a slot and returns a
 * handle holding the slot's index and generation, and every later call on that handle goes through
 * Lookup, which rejects it once the slot has moved on. AfterRoutines then advances the running
 * slots once per pass: Advance turns elapsed time into a position in the cycle, Apply blends start
 * and end, and Write stores the result in the transform or hands it to the setter. Getters,
 * setters and callbacks may kill or start tweens, so code that runs after them checks the slot's
 * generation before touching it again.
 */
#include "platform/tween/Tweens.hpp"

#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/services/Log.hpp"

namespace dr {
namespace {

// NaN, infinite and negative times all become 0, which ends a tween on its first advance or, for a
// delay, means no wait.
float SafeDuration(float d) {
    return std::isfinite(d) && d > 0.f ? d : 0.f;
}

// Keeps an exception from user code inside this call, so one failing callback cannot stop the pass
// over the other slots. Returns false when f threw.
template <class F>
bool Guarded(const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("tween ") + what + " failed");
    }
    return false;
}

}  // namespace

Tweens& Tweens::Get() {
    // The initialiser runs once, at the first call, so the system is registered with the World a
    // single time.
    static Tweens* system = [] {
        auto* s = new Tweens();
        World::Get().AddSystem(s);
        return s;
    }();
    return *system;
}

Tweens::Tweens() {
    free_.reserve(64);
}

Tweens::Slot* Tweens::Lookup(const Tween& t) {
    // A default handle carries the index 0xFFFFFFFF and is turned away here.
    if (t.index_ >= slots_.size()) return nullptr;
    Slot& s = slots_[t.index_];
    return s.active && s.generation == t.generation_ ? &s : nullptr;
}

Tween Tweens::Allocate(Kind kind, Ref<Object> target, glm::vec4 end, float duration) {
    std::uint32_t index;
    if (free_.empty()) {
        slots_.emplace_back();
        index = static_cast<std::uint32_t>(slots_.size() - 1);
        // Keeps room in free_ for every slot, so the push_back in Free never has to allocate. With
        // capacity 64, the 65th slot reserves 130.
        if (free_.capacity() < slots_.size()) free_.reserve(slots_.size() * 2);
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& s = slots_[index];
    // The generation is not reset with the other fields: it must keep counting across reuses, or
    // old handles would match the new tween.
    const std::uint32_t generation = s.generation;
    s.active = true;
    s.paused = s.unscaled = s.started = s.hasFrom = false;
    // A tween started with an empty ref has no owner to outlive; without this mark AfterRoutines
    // would take it for one whose target was destroyed.
    s.untargeted = !target.Get();
    s.kind = kind;
    s.ease = kDefaultEase;
    s.loopType = LoopType::Restart;
    s.loops = 1;
    s.jumps = 1;
    s.jumpPower = 0;
    s.duration = SafeDuration(duration);
    s.delay = s.elapsed = 0;
    // Lets AfterRoutines recognise a tween that was started during its current pass.
    s.born = serial_;
    s.start = glm::vec4(0.f);
    s.end = end;
    s.target = target;
    ++active_;
    return Tween(index, generation);
}

void Tweens::Free(std::uint32_t index) {
    Slot& s = slots_[index];
    if (!s.active) return;
    s.active = false;
    // Makes every handle to the ended tween stale before the slot can be handed out again.
    ++s.generation;
    s.target.Reset();
    // Dropping the functions releases whatever they captured now, not at the slot's next use.
    s.getF = nullptr;
    s.setF = nullptr;
    s.getV = nullptr;
    s.setV = nullptr;
    s.onComplete = nullptr;
    --active_;
    free_.push_back(index);
}

Tween Tweens::Start(Kind kind, Ref<Object> target, glm::vec4 end, float duration) {
    return Allocate(kind, target, end, duration);
}

Tween Tweens::StartFloat(Ref<Object> target, std::function<float()> get,
                         std::function<void(float)> set, float end, float duration) {
    Tween t = Allocate(Kind::Float, target, glm::vec4(end, 0.f, 0.f, 0.f), duration);
    Slot& s = slots_[t.index_];
    s.getF = std::move(get);
    s.setF = std::move(set);
    return t;
}

Tween Tweens::StartVector(Ref<Object> target, std::function<glm::vec4()> get,
                          std::function<void(glm::vec4)> set, glm::vec4 end, float duration) {
    Tween t = Allocate(Kind::Vector, target, end, duration);
    Slot& s = slots_[t.index_];
    s.getV = std::move(get);
    s.setV = std::move(set);
    return t;
}

void Tweens::SetJump(Tween t, float power, int jumps) {
    if (Slot* s = Lookup(t)) {
        s->jumpPower = power;
        s->jumps = jumps > 0 ? jumps : 1;
    }
}

// The target of a transform kind, else nullptr (other kinds' targets are no transforms).
Transform* Tweens::TransformOf(const Slot& s) {
    const bool transformKind = s.kind != Kind::Float && s.kind != Kind::Vector;
    return transformKind ? static_cast<Transform*>(s.target.Get()) : nullptr;
}

// Reads the current value in the layout that Write expects; single numbers travel in x, even the y
// of MoveY. Without a transform or getter, or when the getter throws, the result is 0, or 1 per
// axis for Scale.
glm::vec4 Tweens::Read(Slot& s) {
    Transform* t = TransformOf(s);
    switch (s.kind) {
        case Kind::MoveY:
            return glm::vec4(t ? t->position().y : 0.f, 0.f, 0.f, 0.f);
        case Kind::Move:
            return glm::vec4(t ? t->position() : glm::vec3(0.f), 0.f);
        case Kind::LocalMove:
        case Kind::LocalJump:
            return glm::vec4(t ? t->localPosition() : glm::vec3(0.f), 0.f);
        case Kind::Scale:
            return glm::vec4(t ? t->localScale() : glm::vec3(1.f), 0.f);
        case Kind::Float: {
            float v = 0.f;
            if (s.getF) Guarded("getter", [&] { v = s.getF(); });
            return glm::vec4(v, 0.f, 0.f, 0.f);
        }
        case Kind::Vector: {
            glm::vec4 v(0.f);
            if (s.getV) Guarded("getter", [&] { v = s.getV(); });
            return v;
        }
    }
    return glm::vec4(0.f);
}

bool Tweens::Write(Slot& s, glm::vec4 v) {
    Transform* t = TransformOf(s);
    switch (s.kind) {
        case Kind::MoveY:
            if (t) {
                glm::vec3 p = t->position();
                // Only y is replaced in the current position, so x and z stay free for other code
                // to move.
                p.y = v.x;
                t->position(p);
            }
            break;
        case Kind::Move:
            if (t) t->position(glm::vec3(v));
            break;
        case Kind::LocalMove:
        case Kind::LocalJump:
            if (t) t->localPosition(glm::vec3(v));
            break;
        case Kind::Scale:
            if (t) t->localScale(glm::vec3(v));
            break;
        case Kind::Float:
            // An empty setter counts as success; false means that the setter threw.
            return !s.setF || Guarded("setter", [&] { s.setF(v.x); });
        case Kind::Vector:
            return !s.setV || Guarded("setter", [&] { s.setV(v); });
    }
    return true;
}

bool Tweens::Apply(Slot& s, float eased) {
    // eased is not clamped, so curves that overshoot carry the value past its end or before its
    // start.
    glm::vec4 v = s.start + (s.end - s.start) * eased;
    if (s.kind == Kind::LocalJump) {
        // Each hop is a parabola over its share of the way.
        const float q = eased * static_cast<float>(s.jumps);
        // f is the position within the current hop. With 2 jumps and power 3, eased 0.25 gives q
        // 0.5 and f 0.5, adding the full 3; eased 0.5 gives f 0, a landing. From 1 on f stays 0,
        // so an overshooting curve does not begin another hop.
        const float f = eased >= 1.f ? 0.f : q - std::floor(q);
        v.y += s.jumpPower * 4.f * f * (1.f - f);
    }
    return Write(s, v);
}

// Ends a tween for good. With complete it first writes the final value, taking the start value now
// if the tween was still in its delay; without it nothing is written and no callback runs.
void Tweens::Finish(std::uint32_t index, bool complete) {
    Slot& s = slots_[index];
    const std::uint32_t generation = s.generation;
    std::function<void()> callback;
    if (complete) {
        if (!s.started) {
            s.started = true;
            if (!s.hasFrom) s.start = Read(s);
        }
        // An even number of Yoyo cycles ends where it began: 2 loops go there and back, so the
        // final value is the start; 3 loops finish at the end value.
        const bool backAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
        const bool ok = Apply(s, backAtStart ? 0.f : 1.f);
        if (!s.active || s.generation != generation) return;  // the setter killed it
        // Moved out because Free clears the slot. A setter that threw leaves the callback empty,
        // so completion is not reported.
        if (ok) callback = std::move(s.onComplete);
    }
    // The slot is released before the callback runs, so the callback sees the tween as ended and
    // may start a new one in the same slot.
    Free(index);
    if (callback) Guarded("completion callback", callback);
}

void Tweens::Advance(std::uint32_t index, float dt) {
    Slot& s = slots_[index];
    const std::uint32_t generation = s.generation;
    // elapsed counts the delay too, so time beyond it is not lost: with a delay of 0.5, an elapsed
    // 0.6 puts the tween 0.1 seconds in.
    s.elapsed += dt;
    if (s.elapsed < s.delay) return;
    if (!s.started) {
        s.started = true;
        if (!s.hasFrom) s.start = Read(s);
        // The getter may have killed this tween, and the slot may already belong to another.
        if (!s.active || s.generation != generation) return;
    }
    const float t = s.elapsed - s.delay;
    // Handled before the division below, and whatever the loop count.
    if (s.duration <= 0.f) {
        Finish(index, true);
        return;
    }
    float cycles = t / s.duration;
    if (s.loops >= 0 && cycles >= static_cast<float>(s.loops)) {
        Finish(index, true);
        return;
    }
    if (s.loops < 0 && cycles >= 2.f) {
        // Endless: fold whole pairs of cycles away so the clock keeps its precision.
        const float pairs = std::floor(cycles / 2.f);
        s.elapsed -= pairs * 2.f * s.duration;
        cycles -= pairs * 2.f;
    }
    const float whole = std::floor(cycles);
    float p = cycles - whole;
    // Mirrored before easing, so the way back retraces the same curve: 0.25 into a backward cycle
    // evaluates at 0.75.
    if (s.loopType == LoopType::Yoyo && static_cast<long>(whole) % 2 == 1) p = 1.f - p;
    // A setter that throws has been logged; the tween ends rather than repeat the failure.
    if (!Apply(s, Evaluate(s.ease, p)) && s.active && s.generation == generation) Free(index);
}

void Tweens::AfterRoutines() {
    // Raised before the loop, so tweens started by callbacks in this pass carry the new number and
    // wait for the next one, while those started earlier are advanced now.
    ++serial_;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Slots appended by callbacks lie beyond n; the born test covers reused slots that the loop
    // has yet to reach.
    const std::size_t n = slots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (!s.active || s.paused || s.born == serial_) continue;
        const auto index = static_cast<std::uint32_t>(i);
        if (!s.untargeted && !s.target.Get()) {
            Free(index);  // the target is gone: end without a word
            continue;
        }
        Advance(index, s.unscaled ? unscaled : scaled);
    }
}

// Ends everything without final values or callbacks. The slots and their generations remain, so
// handles from before stay dead.
void Tweens::Reset() {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        Free(static_cast<std::uint32_t>(i));
}

int Tweens::Kill(const Object& target, bool complete) {
    Tweens& self = Get();
    int killed = 0;
    for (std::size_t i = 0; i < self.slots_.size(); ++i) {
        Slot& s = self.slots_[i];
        // Matches the exact object: a tween started on a Transform is found through that
        // Transform, not through its GameObject. Untargeted tweens never match.
        if (!s.active || s.target.Get() != &target) continue;
        self.Finish(static_cast<std::uint32_t>(i), complete);
        ++killed;
    }
    return killed;
}

int Tweens::ActiveCount() {
    return Get().active_;
}

bool Tweens::IsTweening(const Object& target) {
    for (const Slot& s : Get().slots_) {
        if (s.active && s.target.Get() == &target) return true;
    }
    return false;
}

// ---- handle ----

Tween Tween::SetEase(Ease ease) const {
    if (auto* s = Tweens::Get().Lookup(*this)) s->ease = ease;
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto* s = Tweens::Get().Lookup(*this)) s->delay = SafeDuration(seconds);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
    if (auto* s = Tweens::Get().Lookup(*this)) {
        // Zero means one cycle, and any negative count is stored as -1 for endless.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
    if (auto* s = Tweens::Get().Lookup(*this)) s->unscaled = unscaled;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (auto* s = Tweens::Get().Lookup(*this)) s->onComplete = std::move(callback);
    return *this;
}

Tween Tween::From(glm::vec4 value) const {
    Tweens& tweens = Tweens::Get();
    if (auto* s = tweens.Lookup(*this)) {
        s->start = value;
        // Stops Advance and Finish from overwriting the given start with the current value when
        // the tween begins.
        s->hasFrom = true;
        tweens.Write(*s, value);
    }
    return *this;
}

Tween Tween::From(float value) const {
    return From(glm::vec4(value, 0.f, 0.f, 0.f));
}

Tween Tween::From(glm::vec3 value) const {
    return From(glm::vec4(value, 0.f));
}

void Tween::Pause() const {
    if (auto* s = Tweens::Get().Lookup(*this)) s->paused = true;
}

void Tween::Play() const {
    if (auto* s = Tweens::Get().Lookup(*this)) s->paused = false;
}

void Tween::Kill(bool complete) const {
    Tweens& tweens = Tweens::Get();
    // The lookup must come first: Finish takes a bare index, which for an old handle could name
    // somebody else's tween.
    if (tweens.Lookup(*this)) tweens.Finish(index_, complete);
}

bool Tween::IsActive() const {
    return Tweens::Get().Lookup(*this) != nullptr;
}

// Also true while the tween is waiting out its delay.
bool Tween::IsPlaying() const {
    const auto* s = Tweens::Get().Lookup(*this);
    return s && !s->paused;
}

// ---- starters ----

Tween DOMoveY(Transform& target, float y, float duration) {
    return Tweens::Get().Start(Tweens::Kind::MoveY, Ref<Object>(&target),
                               glm::vec4(y, 0.f, 0.f, 0.f), duration);
}

Tween DOMove(Transform& target, glm::vec3 position, float duration) {
    return Tweens::Get().Start(Tweens::Kind::Move, Ref<Object>(&target), glm::vec4(position, 0.f),
                               duration);
}

Tween DOLocalMove(Transform& target, glm::vec3 position, float duration) {
    return Tweens::Get().Start(Tweens::Kind::LocalMove, Ref<Object>(&target),
                               glm::vec4(position, 0.f), duration);
}

Tween DOLocalJump(Transform& target, glm::vec3 position, float jumpPower, int jumps,
                  float duration) {
    Tweens& tweens = Tweens::Get();
    Tween t = tweens.Start(Tweens::Kind::LocalJump, Ref<Object>(&target), glm::vec4(position, 0.f),
                           duration);
    // Must follow Start, which resets the slot to one hop of no height. Nothing advances in
    // between, so the first step already sees the right values.
    tweens.SetJump(t, jumpPower, jumps);
    return t;
}

Tween DOScale(Transform& target, glm::vec3 scale, float duration) {
    return Tweens::Get().Start(Tweens::Kind::Scale, Ref<Object>(&target), glm::vec4(scale, 0.f),
                               duration);
}

Tween DOScale(Transform& target, float scale, float duration) {
    return DOScale(target, glm::vec3(scale), duration);
}

Tween DOFloat(Ref<Object> target, std::function<float()> get, std::function<void(float)> set,
              float end, float duration) {
    return Tweens::Get().StartFloat(target, std::move(get), std::move(set), end, duration);
}

Tween DOVector(Ref<Object> target, std::function<glm::vec4()> get,
               std::function<void(glm::vec4)> set, glm::vec4 end, float duration) {
    return Tweens::Get().StartVector(target, std::move(get), std::move(set), end, duration);
}

}  // namespace dr
