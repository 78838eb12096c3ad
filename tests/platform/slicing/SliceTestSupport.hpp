#pragma once
// Shared fixture of the slicing tests: a clean world, a 2 x 1 sprite cut from the middle of a
// bigger texture, and a look at the pieces an explode made. The physics and the drawing headers
// cannot share a unit, so the helpers live in two files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"
#include "platform/render/Sprite.hpp"

namespace dr {
class SpriteRenderer;
class Texture;
}  // namespace dr

namespace slice_test {

constexpr float kSpriteWidth = 2.f;
constexpr float kSpriteHeight = 1.f;

struct PieceView {
    std::vector<glm::vec2> outline;  // collider points, in the piece's space
    glm::vec2 velocity{0.f};
    float spin = 0.f;
    int sortingOrder = 0;
    const dr::Texture* texture = nullptr;
};

// A 64 x 32 texel region of a 128 x 64 texture, 32 texels per unit.
dr::SpritePtr MakeSpriteAsset();
dr::SpriteRenderer* MakeSprite(const std::string& name, glm::vec2 pivot = {0.5f, 0.5f});
PieceView View(const dr::GameObject& piece);
// The physics half of View.
void ViewBody(const dr::GameObject& piece, PieceView& view);
void SetColliderOutline(dr::GameObject& object, std::vector<glm::vec2> outline);
// The piece's mesh follows its collider, lies inside the sprite (up to the seam overlap) and maps
// each corner to the texel the sprite shows there.
void ExpectDrawsItsPartOfTheSprite(const dr::SpriteRenderer& sprite, const dr::GameObject& piece);

class SliceTest : public ::testing::Test {
  protected:
    void SetUp() override { dr::World::Get().Reset(); }
    void TearDown() override { dr::World::Get().Reset(); }
    static void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(dt);
    }
};

}  // namespace slice_test
