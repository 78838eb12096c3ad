#pragma once
// A named animation: sprite frames at a frame rate and/or a sampling function for any other
// property (scale, colour), with events at given times.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Sprite.hpp"

namespace dr {

class GameObject;

struct AnimationEvent {
    float time = 0.f;  // seconds into the clip
    std::string name;
    std::function<void()> call;
};

struct AnimationClip {
    std::string name;
    std::vector<SpritePtr> frames;
    float frameRate = 12.f;
    bool loop = true;
    // Length in seconds when the clip has no frames (property animations).
    float length = 0.f;
    // State to go to when a clip that does not loop ends; empty holds its last pose.
    std::string next;
    // Called on every update with the clip's time in seconds.
    std::function<void(GameObject&, float)> sample;
    std::vector<AnimationEvent> events;

    float Length() const {
        if (!frames.empty() && frameRate > 0.f)
            return static_cast<float>(frames.size()) / frameRate;
        return length > 0.f ? length : 0.f;
    }
};

}  // namespace dr
