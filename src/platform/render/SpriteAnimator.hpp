#pragma once
// Plays animation clips by name on the SpriteRenderer of its object: one clip at a time, switched
// at once (a cross-fade is a switch), looping or not; triggers start the clip mapped to them;
// events in a clip call back at their times. Runs on game time unless told otherwise; enabling
// the object starts again from the default state.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/AnimationClip.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/SpriteTargetCache.hpp"

namespace dr {

class SpriteAnimator : public Behaviour {
  public:
    // Null: the SpriteRenderer of this object.
    Ref<SpriteRenderer> target;
    float speed = 1.f;
    bool unscaledTime = false;
    // The state entered when enabled; empty: the first clip added.
    std::string defaultState;

    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;
    AnimationClip* GetClip(std::string_view name);
    // Seconds, or 0 for an unknown clip.
    float ClipLength(std::string_view name) const;
    void SetLoop(std::string_view name, bool loop);

    // Starts the clip from `normalizedTime` of its length (restarts it when already playing).
    void Play(std::string_view name, float normalizedTime = 0.f);
    // Switches to the clip unless it is already playing; there is no blending.
    void CrossFade(std::string_view name, float fadeSeconds = 0.3f);
    void Stop();

    // Maps a trigger to a clip; a trigger without a mapping plays the clip of its own name.
    void AddTrigger(std::string_view trigger, std::string_view clip);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // How often the trigger was set since the animator was created.
    int TimesTriggered(std::string_view trigger) const;

    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    bool isPlaying() const { return playing_; }
    float stateTime() const { return time_; }
    float normalizedTime() const;

    // Moves the animation on by dt seconds (the frame does this on its own).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    struct Trigger {
        std::string name;
        std::string clip;
        int count = 0;
    };
    int IndexOf(std::string_view name) const;
    Trigger& TriggerEntry(std::string_view name);
    AnimationClip& Current() { return clips_[static_cast<std::size_t>(current_)]; }
    // Advance while playing a clip, with dt > 0.
    void MoveOn(float dt);
    // What MoveOn does unless the step stays inside a looping clip without events.
    void Step(float len, float to);
    // Shows the current clip at the current time.
    void Apply();
    // The frame a clip shows at `t` seconds; null for a clip without frames.
    static const SpritePtr* FrameAt(const AnimationClip& clip, float t);
    // The same for a looping clip at 0 <= t < its length.
    static const SpritePtr* FrameInCycle(const AnimationClip& clip, float t);
    void Show(const AnimationClip& clip, const SpritePtr* frame);
    // Kept apart so the common step, which keeps its frame, stays small.
    static void ChangeSprite(SpriteRenderer& renderer, const SpritePtr& frame);
    // Most clips have no events: this keeps the common step free of the call.
    void FireEventsIfAny(float from, float to) {
        if (!Current().events.empty()) FireEvents(from, to);
    }
    void FireEvents(float from, float to);
    SpriteRenderer* Target() {
        if (SpriteRenderer* t = target.Get()) return t;
        return AdoptOwnRenderer();
    }
    SpriteRenderer* AdoptOwnRenderer();
    // Target() for every step: most steps find the renderer in the cache.
    SpriteRenderer* StepTarget() {
        if (SpriteRenderer* r = targetCache_.Find(target, gameObject())) return r;
        return LookUpTarget();
    }
    SpriteRenderer* LookUpTarget();

    std::vector<AnimationClip> clips_;
    std::vector<Trigger> triggers_;
    SpriteTargetCache targetCache_;
    int current_ = -1;
    float time_ = 0.f;
    bool playing_ = false;
    bool fresh_ = false;
    unsigned switches_ = 0;  // changes whenever a clip starts, to notice it inside events
};

}  // namespace dr
