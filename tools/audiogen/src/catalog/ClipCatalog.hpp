#pragma once
// Every clip the game can play, by the exact name the game asks for, with the levels each is
// finished at.
#include <functional>
#include <string_view>
#include <vector>

#include "output/Clip.hpp"

namespace audiogen {

// Effects are levelled to one loudness and kept under one peak ceiling.
inline constexpr double kEffectLoudnessDb = -14.0;
inline constexpr double kPeakCeilingDb = -1.5;

struct ClipRecipe {
    std::string_view name;
    std::string_view use;  // where the game plays it
    bool music = false;
    // Deliberate offset from the common loudness: the sounds heard many times a second sit lower.
    double trimDb = 0.0;
    std::function<Mono()> makeEffect;  // for effects
};

const std::vector<ClipRecipe>& Catalog();
const ClipRecipe* FindRecipe(std::string_view name);

// Synthesises and finishes one clip: effects are levelled, faded at the edges and mono; the music
// is the stereo loop.
Clip Render(const ClipRecipe& recipe);

}  // namespace audiogen
