#include "RenderFixture.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"

namespace {

class VisibilityRecorder : public dr::Behaviour {
  public:
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
    int visible = 0;
    int invisible = 0;
};

struct Seen {
    dr::GameObject* go;
    dr::SpriteRenderer* renderer;
    VisibilityRecorder* recorder;
};

Seen MakeSprite(glm::vec3 at) {
    auto* go = dr::GameObject::Create("Thing");
    go->transform().position(at);
    auto* r = go->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());
    return {go, r, go->AddComponent<VisibilityRecorder>()};
}

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        dr::World::Get().Frame(1.f / 60.f);
}

}  // namespace

using Visibility = RenderTest;

TEST_F(Visibility, SpriteMovedOutOfViewIsToldOnce) {
    MakeCamera();
    Seen s = MakeSprite({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(s.renderer->isVisible());
    EXPECT_EQ(s.recorder->visible, 1);
    EXPECT_EQ(s.recorder->invisible, 0);

    // Just inside the right edge: the bounds still overlap the view.
    const float edge = 5.f * 1280.f / 720.f;
    s.go->transform().position({edge + 0.005f, 0, 0});
    Frames(1);
    EXPECT_EQ(s.recorder->invisible, 0);

    s.go->transform().position({edge + 1.f, 0, 0});
    Frames(3);
    EXPECT_FALSE(s.renderer->isVisible());
    EXPECT_EQ(s.recorder->invisible, 1);
    EXPECT_EQ(s.recorder->visible, 1);

    s.go->transform().position({0, 0, 0});
    Frames(1);
    EXPECT_EQ(s.recorder->visible, 2);
}

TEST_F(Visibility, DeactivatingOrDisablingSendsNothing) {
    MakeCamera();
    Seen a = MakeSprite({0, 0, 0});
    Seen b = MakeSprite({1, 0, 0});
    Frames(1);
    a.go->SetActive(false);
    b.renderer->enabled(false);
    Frames(2);
    EXPECT_EQ(a.recorder->invisible, 0);
    EXPECT_EQ(b.recorder->invisible, 0);
    EXPECT_FALSE(a.renderer->isVisible());

    // Back out of view: it was not seen since, so nothing either (a pooled object that comes
    // back outside the view must not be recycled at once).
    a.go->transform().position({100, 0, 0});
    a.go->SetActive(true);
    Frames(2);
    EXPECT_EQ(a.recorder->invisible, 0);
    EXPECT_EQ(a.recorder->visible, 1);
}

TEST_F(Visibility, HandlerMayDeactivateOrDestroyItsObject) {
    MakeCamera();
    class Recycler : public dr::Behaviour {
      public:
        void OnBecameInvisible() override { gameObject().SetActive(false); }
    };
    class Destroyer : public dr::Behaviour {
      public:
        void OnBecameInvisible() override { dr::DestroyImmediate(&gameObject()); }
    };
    Seen a = MakeSprite({0, 0, 0});
    a.go->AddComponent<Recycler>();
    auto* b = dr::GameObject::Create("B");
    b->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());
    b->AddComponent<Destroyer>();
    dr::Ref<dr::GameObject> bRef(b);
    Frames(1);
    a.go->transform().position({100, 0, 0});
    b->transform().position({100, 0, 0});
    Frames(1);
    EXPECT_FALSE(a.go->activeSelf());
    EXPECT_EQ(a.recorder->invisible, 1);
    EXPECT_FALSE(bRef);
    Frames(1);
}

TEST_F(Visibility, NoCameraMeansNothingIsSeenAndCullingMaskIsHonoured) {
    Seen s = MakeSprite({0, 0, 0});
    Frames(1);
    EXPECT_FALSE(s.renderer->isVisible());
    dr::Camera* cam = MakeCamera();
    cam->cullingMask = ~(1u << 5);
    s.go->layer = 5;
    Frames(1);
    EXPECT_FALSE(s.renderer->isVisible());
    s.go->layer = 0;
    Frames(1);
    EXPECT_TRUE(s.renderer->isVisible());
}

TEST_F(Visibility, BoundsFollowTransformPivotAndFlip) {
    Seen s = MakeSprite({3, 4, 0});
    s.renderer->sprite->pivot = {0.f, 0.f};
    s.go->transform().localScale({100.f, 50.f, 1.f});  // the fallback is 0.02 units wide
    dr::Bounds b = s.renderer->bounds();
    EXPECT_NEAR(b.min().x, 3.f, 1e-4f);
    EXPECT_NEAR(b.max().x, 5.f, 1e-4f);
    EXPECT_NEAR(b.max().y, 5.f, 1e-4f);
    s.renderer->flipX = true;
    b = s.renderer->bounds();
    EXPECT_NEAR(b.min().x, 1.f, 1e-4f);
    EXPECT_NEAR(b.max().x, 3.f, 1e-4f);
}

TEST_F(Visibility, TheLastRegisteredRendererIsTrackedAgainAfterReactivation) {
    MakeCamera();
    Seen first = MakeSprite({0, 0, 0});
    Seen last = MakeSprite({1, 0, 0});
    Frames(1);
    const std::size_t tracked = dr::RenderSystem::Get().rendererCount();
    last.go->SetActive(false);
    EXPECT_EQ(dr::RenderSystem::Get().rendererCount(), tracked - 1);
    last.go->SetActive(true);
    EXPECT_EQ(dr::RenderSystem::Get().rendererCount(), tracked);
    Frames(1);
    EXPECT_EQ(last.recorder->visible, 2);
    last.go->transform().position({100, 0, 0});
    Frames(2);
    EXPECT_EQ(last.recorder->invisible, 1);
    EXPECT_TRUE(first.renderer->isVisible());
}

// Listens to leaving the view only, as projectiles and sharks do.
class LeaveRecorder : public dr::Behaviour {
  public:
    void OnBecameInvisible() override { ++left; }
    int left = 0;
};

// A renderer nobody on its object listens to is no longer watched once that is known; what it
// reports, what is drawn and what a listener added later hears stay as if it were.
TEST_F(Visibility, ARendererNobodyListensToStaysRightWhenAskedDrawnOrHeardLater) {
    MakeCamera();
    auto* go = dr::GameObject::Create("Decoration");
    auto* r = go->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());
    const Seen watched = MakeSprite({0, 0, 0});
    for (int pass = 0; pass < 3; ++pass) {
        go->transform().position({0, 0, 0});
        Frames(1);
        EXPECT_TRUE(r->isVisible()) << pass;
        go->transform().position({40, 0, 0});
        Frames(1);
        EXPECT_FALSE(r->isVisible()) << pass;
    }
    go->transform().position({0, 0, 0});
    SDL_Surface* shot = dr::RenderSystem::Get().RenderToSurface();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(dr::RenderSystem::Get().drawnCount(), 2u);  // the decoration and the watched one
    SDL_FreeSurface(shot);

    auto* late = go->AddComponent<LeaveRecorder>();
    Frames(2);
    EXPECT_EQ(late->left, 0);
    go->transform().position({40, 0, 0});
    Frames(1);
    EXPECT_EQ(late->left, 1);
    // A listener of one of the two events keeps its renderer watched.
    go->transform().position({0, 0, 0});
    Frames(1);
    go->transform().position({40, 0, 0});
    Frames(1);
    EXPECT_EQ(late->left, 2);
    EXPECT_EQ(watched.recorder->visible, 1);
}

// A listener that is switched off does not keep its renderer watched; switched on, it hears
// the next change, as a coin's magnet pull would.
TEST_F(Visibility, AListenerSwitchedOnLaterHearsTheNextChange) {
    MakeCamera();
    auto* go = dr::GameObject::Create("Coin");
    go->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());
    auto* pull = go->AddComponent<LeaveRecorder>();
    pull->enabled(false);
    for (int pass = 0; pass < 3; ++pass) {
        go->transform().position({0, 0, 0});
        Frames(1);
        go->transform().position({40, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(pull->left, 0);
    go->transform().position({0, 0, 0});
    Frames(1);
    pull->enabled(true);
    Frames(1);
    go->transform().position({40, 0, 0});
    Frames(1);
    EXPECT_EQ(pull->left, 1);
}
