#include "platform/render/SpriteAnimator.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Log.hpp"

namespace dr {
namespace {
const std::string kNoState;

// Same as std::fmod(t, len) for t >= len > 0: below 2 * len the difference is exact, so the
// library call is only needed after a long step.
float WrapTime(float t, float len) {
    return t < len * 2.f ? t - len : std::fmod(t, len);
}

// Same as static_cast<int>(std::floor(x)): truncation agrees on the non-negative ints, which is
// where clip times land.
int FloorToInt(float x) {
    if (x >= 0.f && x < 2147483648.f) return static_cast<int>(x);
    return static_cast<int>(std::floor(x));
}
}  // namespace

void SpriteAnimator::AddClip(AnimationClip clip) {
    const int existing = IndexOf(clip.name);
    if (existing >= 0) {
        clips_[static_cast<std::size_t>(existing)] = std::move(clip);
    } else {
        clips_.push_back(std::move(clip));
    }
}

int SpriteAnimator::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SpriteAnimator::HasClip(std::string_view name) const {
    return IndexOf(name) >= 0;
}

AnimationClip* SpriteAnimator::GetClip(std::string_view name) {
    const int i = IndexOf(name);
    return i >= 0 ? &clips_[static_cast<std::size_t>(i)] : nullptr;
}

float SpriteAnimator::ClipLength(std::string_view name) const {
    const int i = IndexOf(name);
    return i >= 0 ? clips_[static_cast<std::size_t>(i)].Length() : 0.f;
}

void SpriteAnimator::SetLoop(std::string_view name, bool loop) {
    if (AnimationClip* c = GetClip(name)) c->loop = loop;
}

const std::string& SpriteAnimator::currentState() const {
    return current_ >= 0 ? clips_[static_cast<std::size_t>(current_)].name : kNoState;
}

float SpriteAnimator::normalizedTime() const {
    if (current_ < 0) return 0.f;
    const float len = clips_[static_cast<std::size_t>(current_)].Length();
    return len > 0.f ? time_ / len : 0.f;
}

SpriteRenderer* SpriteAnimator::AdoptOwnRenderer() {
    SpriteRenderer* own = GetComponent<SpriteRenderer>();
    target = own;
    return own;
}

// Out of line: the handle lookup it makes is what the cache saves the common step.
[[gnu::noinline]] SpriteRenderer* SpriteAnimator::LookUpTarget() {
    SpriteRenderer* r = Target();
    targetCache_.Remember(target, r, gameObject());
    return r;
}

void SpriteAnimator::Play(std::string_view name, float normalizedTime) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name + " has no clip " + std::string(name));
        return;
    }
    current_ = i;
    const float len = clips_[static_cast<std::size_t>(i)].Length();
    time_ = std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) * len : 0.f;
    playing_ = true;
    fresh_ = true;
    ++switches_;
    Apply();
}

void SpriteAnimator::CrossFade(std::string_view name, float /*fadeSeconds*/) {
    if (playing_ && currentState() == name) return;
    Play(name);
}

void SpriteAnimator::Stop() {
    playing_ = false;
}

SpriteAnimator::Trigger& SpriteAnimator::TriggerEntry(std::string_view name) {
    for (Trigger& t : triggers_) {
        if (t.name == name) return t;
    }
    triggers_.push_back({std::string(name), std::string(name), 0});
    return triggers_.back();
}

void SpriteAnimator::AddTrigger(std::string_view trigger, std::string_view clip) {
    TriggerEntry(trigger).clip = std::string(clip);
}

void SpriteAnimator::SetTrigger(std::string_view trigger) {
    Trigger& t = TriggerEntry(trigger);
    ++t.count;
    // A trigger that leads nowhere is simply spent.
    if (HasClip(t.clip)) Play(t.clip);
}

void SpriteAnimator::ResetTrigger(std::string_view /*trigger*/) {
    // Triggers act at once, so there is never one left waiting.
}

int SpriteAnimator::TimesTriggered(std::string_view trigger) const {
    for (const Trigger& t : triggers_) {
        if (t.name == trigger) return t.count;
    }
    return 0;
}

void SpriteAnimator::Awake() {
    Target();
}

void SpriteAnimator::OnEnable() {
    const std::string& start =
        defaultState.empty() ? (clips_.empty() ? kNoState : clips_.front().name) : defaultState;
    if (!start.empty() && HasClip(start)) Play(start);
}

// Flattened: the common step is one body, calling out only for the clock, a sample function or a
// change of sprite.
[[gnu::flatten]] void SpriteAnimator::Update() {
    // Nothing to move: the clock need not be read.
    if (!playing_ || current_ < 0) return;
    const float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    if (dt > 0.f) MoveOn(dt);
}

void SpriteAnimator::Advance(float dt) {
    if (playing_ && current_ >= 0 && dt > 0.f) MoveOn(dt);
}

void SpriteAnimator::MoveOn(float dt) {
    const AnimationClip& clip = Current();
    const float len = clip.Length();
    const float to = time_ + dt;
    // Most steps stay inside the cycle of a looping clip without events: nothing to fire, no
    // switch to look for.
    if (clip.loop && len > 0.f && to < len && clip.events.empty()) {
        // The frame first: the clip's fields are still at hand before the stores.
        const SpritePtr* frame = FrameInCycle(clip, to);
        fresh_ = false;
        time_ = to;
        Show(clip, frame);
        return;
    }
    Step(len, to);
}

// Out of line, so the common step stays small.
[[gnu::noinline]] void SpriteAnimator::Step(float len, float to) {
    const unsigned started = switches_;
    const bool loop = Current().loop;
    // Events at the very start belong to the first step after the clip started.
    const float from = fresh_ && time_ <= 0.f ? -1.f : time_;
    fresh_ = false;
    if (loop && len > 0.f) {
        if (to >= len) {
            // Events up to the end, then from the start of the next cycle.
            FireEventsIfAny(from, len);
            if (switches_ != started || !isActiveAndEnabled()) return;
            to = WrapTime(to, len);
            time_ = to;
            FireEventsIfAny(-1.f, to);
        } else {
            time_ = to;
            FireEventsIfAny(from, to);
        }
        if (switches_ != started) return;
        Apply();
        return;
    }
    const bool ended = to >= len;
    time_ = ended ? len : to;
    Apply();
    FireEventsIfAny(from, time_);
    if (switches_ != started || !isActiveAndEnabled()) return;
    if (ended) {
        playing_ = false;
        const std::string next = Current().next;
        if (!next.empty()) Play(next);
    }
}

void SpriteAnimator::FireEvents(float from, float to) {
    const int clipIndex = current_;
    const unsigned started = switches_;
    // Indexing, not iterators: a callback may add clips or events.
    for (std::size_t e = 0;
         clipIndex >= 0 && e < clips_[static_cast<std::size_t>(clipIndex)].events.size(); ++e) {
        const AnimationEvent& ev = clips_[static_cast<std::size_t>(clipIndex)].events[e];
        if (ev.time > from && ev.time <= to && ev.call) {
            auto call = ev.call;
            call();
            if (switches_ != started || !isActiveAndEnabled()) return;
        }
    }
}

void SpriteAnimator::Apply() {
    if (current_ < 0) return;
    const AnimationClip& clip = Current();
    Show(clip, FrameAt(clip, time_));
}

const SpritePtr* SpriteAnimator::FrameAt(const AnimationClip& clip, float t) {
    if (clip.frames.empty()) return nullptr;
    const int n = static_cast<int>(clip.frames.size());
    int i = clip.frameRate > 0.f ? FloorToInt(t * clip.frameRate) : 0;
    if (i < 0 || i >= n) i = clip.loop ? ((i % n) + n) % n : (i < 0 ? 0 : n - 1);
    return &clip.frames[static_cast<std::size_t>(i)];
}

const SpritePtr* SpriteAnimator::FrameInCycle(const AnimationClip& clip, float t) {
    const std::size_t n = clip.frames.size();
    if (n == 0) return nullptr;
    if (!(clip.frameRate > 0.f)) return &clip.frames[0];
    // Clip times are never negative and t < n / frameRate, so the product lies in [0, n] give or
    // take rounding: truncating is flooring, and only n itself needs wrapping.
    const auto i = static_cast<std::size_t>(t * clip.frameRate);
    return &clip.frames[i < n ? i : i % n];
}

void SpriteAnimator::Show(const AnimationClip& clip, const SpritePtr* frame) {
    // Most steps stay on the same frame: no reference-count traffic then.
    if (frame) {
        if (SpriteRenderer* r = StepTarget(); r && r->sprite != *frame) ChangeSprite(*r, *frame);
    }
    // Called in place (no copy per frame): a sample function must not add clips.
    if (clip.sample) clip.sample(gameObject(), time_);
}

[[gnu::noinline]] void SpriteAnimator::ChangeSprite(SpriteRenderer& renderer,
                                                    const SpritePtr& frame) {
    renderer.sprite = frame;
}

}  // namespace dr
