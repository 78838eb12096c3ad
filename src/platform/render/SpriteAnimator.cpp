#include "platform/render/SpriteAnimator.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Log.hpp"

namespace dr {
namespace {
const std::string kNoState;
}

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

SpriteRenderer* SpriteAnimator::Target() {
    if (SpriteRenderer* t = target.Get()) return t;
    SpriteRenderer* own = GetComponent<SpriteRenderer>();
    target = own;
    return own;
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

void SpriteAnimator::Update() {
    Advance((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed);
}

void SpriteAnimator::Advance(float dt) {
    if (!playing_ || current_ < 0 || !(dt > 0.f)) return;
    const unsigned started = switches_;
    const AnimationClip& clip = clips_[static_cast<std::size_t>(current_)];
    const float len = clip.Length();
    // Events at the very start belong to the first step after the clip started.
    const float from = fresh_ && time_ <= 0.f ? -1.f : time_;
    fresh_ = false;
    float to = time_ + dt;
    if (clip.loop && len > 0.f) {
        if (to >= len) {
            // Events up to the end, then from the start of the next cycle.
            FireEvents(from, len);
            if (switches_ != started || !isActiveAndEnabled()) return;
            to = std::fmod(to, len);
            time_ = to;
            FireEvents(-1.f, to);
        } else {
            time_ = to;
            FireEvents(from, to);
        }
        if (switches_ != started) return;
        Apply();
        return;
    }
    const bool ended = to >= len;
    time_ = ended ? len : to;
    Apply();
    FireEvents(from, time_);
    if (switches_ != started || !isActiveAndEnabled()) return;
    if (ended) {
        playing_ = false;
        const std::string next = clips_[static_cast<std::size_t>(current_)].next;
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
    const AnimationClip& clip = clips_[static_cast<std::size_t>(current_)];
    if (!clip.frames.empty()) {
        const int n = static_cast<int>(clip.frames.size());
        int i = clip.frameRate > 0.f ? static_cast<int>(std::floor(time_ * clip.frameRate)) : 0;
        if (i < 0 || i >= n) i = clip.loop ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
        const SpritePtr& frame = clip.frames[static_cast<std::size_t>(i)];
        // Most steps stay on the same frame: no reference-count traffic then.
        if (SpriteRenderer* r = Target(); r && r->sprite != frame) r->sprite = frame;
    }
    // Called in place (no copy per frame): a sample function must not add clips.
    if (clip.sample) clip.sample(gameObject(), time_);
}

}  // namespace dr
