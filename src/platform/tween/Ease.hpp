#pragma once
// Easing curves over t in [0, 1]: every curve starts at 0 and ends at 1 (Back and Elastic
// overshoot in between). Tweens use kDefaultEase unless told otherwise.
namespace dr {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Fast start, soft landing: what the usual tween libraries default to.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace dr
