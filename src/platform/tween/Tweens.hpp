#pragma once
// The tween system: pooled tween slots advanced once a frame after the routines. Starting a
// tween reuses a free slot, so a warm pool allocates nothing (callbacks whose captures fit in a
// std::function's small buffer, such as a pointer or a Ref, allocate nothing either).
//
// A tween whose target is destroyed ends silently. Scaled tweens stand still at time scale 0.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Object.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/World.hpp"
#include "platform/tween/Tween.hpp"

namespace dr {

class Transform;

class Tweens final : public WorldSystem {
  public:
    static Tweens& Get();

    // Ends every tween of the target without completing it; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int ActiveCount();
    static bool IsTweening(const Object& target);

    void AfterRoutines() override;
    void Reset() override;

    enum class Kind : std::uint8_t { MoveY, Move, LocalMove, LocalJump, Scale, Float, Vector };
    // Starts a tween of the given kind; the DO* functions below are the friendly faces.
    Tween Start(Kind kind, Ref<Object> target, glm::vec4 end, float duration);
    Tween StartFloat(Ref<Object> target, std::function<float()> get, std::function<void(float)> set,
                     float end, float duration);
    Tween StartVector(Ref<Object> target, std::function<glm::vec4()> get,
                      std::function<void(glm::vec4)> set, glm::vec4 end, float duration);
    void SetJump(Tween t, float power, int jumps);

  private:
    friend class Tween;
    struct Slot {
        std::uint32_t generation = 0;
        bool active = false, paused = false, unscaled = false, started = false, hasFrom = false;
        bool untargeted = false;
        Kind kind = Kind::Move;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        int jumps = 1;
        float jumpPower = 0;
        float duration = 0, delay = 0, elapsed = 0;
        std::uint64_t born = 0;
        glm::vec4 start{0.f}, end{0.f};
        Ref<Object> target;
        std::function<float()> getF;
        std::function<void(float)> setF;
        std::function<glm::vec4()> getV;
        std::function<void(glm::vec4)> setV;
        std::function<void()> onComplete;
    };
    Tweens();
    Slot* Lookup(const Tween& t);
    Tween Allocate(Kind kind, Ref<Object> target, glm::vec4 end, float duration);
    void Free(std::uint32_t index);
    void Advance(std::uint32_t index, float dt);
    void Finish(std::uint32_t index, bool complete);
    static Transform* TransformOf(const Slot& s);
    glm::vec4 Read(Slot& s);
    // false when a setter threw.
    bool Apply(Slot& s, float eased);
    bool Write(Slot& s, glm::vec4 v);

    std::deque<Slot> slots_;  // stable addresses while callbacks start new tweens
    std::vector<std::uint32_t> free_;
    std::uint64_t serial_ = 0;
    int active_ = 0;
};

Tween DOMoveY(Transform& target, float y, float duration);
Tween DOMove(Transform& target, glm::vec3 position, float duration);
Tween DOLocalMove(Transform& target, glm::vec3 position, float duration);
// Arcs to `position` in `jumps` hops that rise `jumpPower` above the straight path.
Tween DOLocalJump(Transform& target, glm::vec3 position, float jumpPower, int jumps,
                  float duration);
Tween DOScale(Transform& target, glm::vec3 scale, float duration);
Tween DOScale(Transform& target, float scale, float duration);
// Any float property of an object (an alpha, a volume); ends with the object.
Tween DOFloat(Ref<Object> target, std::function<float()> get, std::function<void(float)> set,
              float end, float duration);
// Any 4-vector property (a material colour or texture tiling and offset).
Tween DOVector(Ref<Object> target, std::function<glm::vec4()> get,
               std::function<void(glm::vec4)> set, glm::vec4 end, float duration);

// Alpha of anything with float alpha() / alpha(float), such as a canvas group.
template <class T>
Tween DOFade(T& target, float alpha, float duration) {
    Ref<T> ref(&target);
    return DOFloat(
        Ref<Object>(&target), [ref] { return ref ? ref->alpha() : 0.f; },
        [ref](float a) {
            if (ref) ref->alpha(a);
        },
        alpha, duration);
}

}  // namespace dr
