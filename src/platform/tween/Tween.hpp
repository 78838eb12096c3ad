#pragma once
// Handle to a running tween. Settings chain: DOMove(t, p, 1).SetEase(Ease::Linear).SetDelay(.5f).
// A handle outlives its tween safely: once the tween has ended every call does nothing.
//
// Defaults: ease kDefaultEase (OutQuad), no delay, one cycle, game (scaled) time. The start value
// is read when the tween starts, after its delay, unless From() gives it (From applies it at once).
#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/Ease.hpp"

namespace dr {

enum class LoopType { Restart, Yoyo };

class Tween {
  public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // Number of cycles; -1 repeats for ever. Restart jumps back to the start value each cycle,
    // Yoyo runs every other cycle backwards.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: runs on real time, so it plays at any time scale (including 0).
    Tween SetUpdate(bool unscaled) const;
    // Called once, when the last cycle ends (never for endless loops or killed tweens).
    Tween OnComplete(std::function<void()> callback) const;
    // Starts from this value instead of the current one, and applies it at once.
    Tween From(float value) const;
    Tween From(glm::vec3 value) const;
    Tween From(glm::vec4 value) const;

    void Pause() const;
    void Play() const;
    // Ends the tween; with complete it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false) const;

    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

  private:
    friend class Tweens;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = 0xFFFFFFFFu;
    std::uint32_t generation_ = 0;
};

}  // namespace dr
