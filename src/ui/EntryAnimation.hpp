#pragma once
// The short slide, hop and fade-in that a view (or the top bar) plays when it appears. All three
// tweens run on real time, so they play while the game is paused too.
#include <glm/vec3.hpp>

namespace dr {
class GameObject;
}

namespace ui {

struct EntryAnimation {
    float fromY = -30.f;               // world height the slide starts at (it ends at 0)
    glm::vec3 jumpTo{0.f, 10.f, 0.f};  // local position the hop lands on
    float slideSeconds = 0.3f;
    float jumpHeight = 80.f;
    float jumpSeconds = 0.15f;
    float fadeSeconds = 0.45f;
};

// Adds a canvas group to the object when it has none (the fade needs one).
void PlayEntryAnimation(dr::GameObject& go, const EntryAnimation& anim);

}  // namespace ui
