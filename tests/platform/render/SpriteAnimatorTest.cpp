#include <cmath>

#include "RenderFixture.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/services/Log.hpp"

namespace {

struct Rig {
    dr::GameObject* go;
    dr::SpriteRenderer* renderer;
    dr::SpriteAnimator* animator;
    std::vector<dr::SpritePtr> idle, fire;
};

dr::AnimationClip Clip(std::string name, std::vector<dr::SpritePtr> frames, float rate, bool loop) {
    dr::AnimationClip c;
    c.name = std::move(name);
    c.frames = std::move(frames);
    c.frameRate = rate;
    c.loop = loop;
    return c;
}

Rig MakeGun() {
    Rig r;
    r.go = dr::GameObject::Create("Gun");
    r.renderer = r.go->AddComponent<dr::SpriteRenderer>();
    r.animator = r.go->AddComponent<dr::SpriteAnimator>();
    for (int i = 0; i < 2; ++i)
        r.idle.push_back(dr::Sprites::CreateFallback());
    for (int i = 0; i < 3; ++i)
        r.fire.push_back(dr::Sprites::CreateFallback());
    r.animator->AddClip(Clip("Idle", r.idle, 10.f, true));
    dr::AnimationClip fire = Clip("Fire", r.fire, 10.f, false);
    fire.next = "Idle";
    r.animator->AddClip(fire);
    r.animator->Play("Idle");
    return r;
}

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        dr::World::Get().Frame(1.f / 60.f);
}

}  // namespace

using Animator = RenderTest;

TEST_F(Animator, LoopingClipCyclesItsFrames) {
    Rig r = MakeGun();
    EXPECT_EQ(r.animator->currentState(), "Idle");
    EXPECT_EQ(r.renderer->sprite, r.idle[0]);
    Frames(7);  // 0.117 s at 10 frames per second
    EXPECT_EQ(r.renderer->sprite, r.idle[1]);
    Frames(6);  // 0.217 s: the loop is back at its first frame
    EXPECT_EQ(r.renderer->sprite, r.idle[0]);
    EXPECT_FLOAT_EQ(r.animator->ClipLength("Idle"), 0.2f);
    EXPECT_FLOAT_EQ(r.animator->ClipLength("Nope"), 0.f);
}

TEST_F(Animator, TriggerPlaysItsClipWhichReturnsToIdle) {
    Rig r = MakeGun();
    r.animator->SetTrigger("Fire");
    EXPECT_EQ(r.animator->currentState(), "Fire");
    EXPECT_EQ(r.renderer->sprite, r.fire[0]);
    Frames(13);  // 0.217 s
    EXPECT_EQ(r.renderer->sprite, r.fire[2]);
    // Triggering again restarts the clip.
    r.animator->SetTrigger("Fire");
    EXPECT_EQ(r.renderer->sprite, r.fire[0]);
    Frames(19);  // past 0.3 s
    EXPECT_EQ(r.animator->currentState(), "Idle");
    EXPECT_EQ(r.animator->TimesTriggered("Fire"), 2);

    // A mapped trigger plays another clip; an unknown one is spent without effect.
    r.animator->AddTrigger("Shoot", "Fire");
    r.animator->SetTrigger("Shoot");
    EXPECT_EQ(r.animator->currentState(), "Fire");
    r.animator->SetTrigger("Unknown");
    EXPECT_EQ(r.animator->currentState(), "Fire");
}

TEST_F(Animator, CrossFadeSwitchesButDoesNotRestartTheSameClip) {
    Rig r = MakeGun();
    r.animator->SetLoop("Fire", true);
    r.animator->CrossFade("Fire");
    Frames(7);
    const float t = r.animator->stateTime();
    r.animator->CrossFade("Fire");
    EXPECT_FLOAT_EQ(r.animator->stateTime(), t);
    r.animator->CrossFade("Idle");
    EXPECT_EQ(r.animator->currentState(), "Idle");
    EXPECT_FLOAT_EQ(r.animator->stateTime(), 0.f);
}

TEST_F(Animator, EndEventHidesTheObjectAndEnablingStartsFromTheDefault) {
    // The shield: "Open" by default, "Close" ends with an event that deactivates the object.
    auto* go = dr::GameObject::Create("Shield");
    go->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());
    auto* anim = go->AddComponent<dr::SpriteAnimator>();
    int closed = 0;
    float scaleSeen = 1.f;
    anim->AddClip(Clip("Open", {}, 12.f, true));
    dr::AnimationClip close = Clip("Close", {}, 12.f, false);
    close.length = 0.5f;
    close.sample = [&](dr::GameObject& g, float t) {
        g.transform().localScale(glm::vec3(1.f - t));
        scaleSeen = 1.f - t;
    };
    close.events.push_back({0.5f, "ClosebyAnimator", [&] {
                                ++closed;
                                go->SetActive(false);
                            }});
    anim->AddClip(close);
    anim->defaultState = "Open";
    anim->AddTrigger("Close", "Close");
    anim->Play("Open");

    anim->SetTrigger("Close");
    Frames(15);
    EXPECT_EQ(closed, 0);
    EXPECT_NEAR(scaleSeen, 0.75f, 0.01f);
    Frames(20);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(go->activeSelf());
    go->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Open");
    Frames(40);
    EXPECT_EQ(closed, 1);
}

TEST_F(Animator, UnknownClipIsIgnoredWithAWarning) {
    Rig r = MakeGun();
    dr::LogCapture log;
    r.animator->Play("struggle");
    EXPECT_EQ(r.animator->currentState(), "Idle");
    EXPECT_TRUE(log.Contains("has no clip struggle"));
}

TEST_F(Animator, FrameFollowsTheClipTimeOnEveryStep) {
    // Three frames at 10 per second: the shown frame is floor(time * rate), wrapped into the clip.
    const float len = 3.f / 10.f;
    const float times[] = {
        1e-6f, 0.0999f, 0.1f, std::nextafter(0.2f, 0.f), 0.2f, std::nextafter(len, 0.f), 0.29f};
    for (float t : times) {
        SCOPED_TRACE(t);
        Rig r = MakeGun();
        r.animator->SetLoop("Fire", true);
        r.animator->Play("Fire");
        r.animator->Advance(t);
        const int n = static_cast<int>(r.fire.size());
        const int expected = static_cast<int>(std::floor(t * 10.f)) % n;
        EXPECT_FLOAT_EQ(r.animator->stateTime(), t);
        EXPECT_EQ(r.renderer->sprite, r.fire[static_cast<std::size_t>(expected)]);
    }
}

TEST_F(Animator, LoopWrapsShortAndLongStepsAlike) {
    struct Case {
        float start, dt;
    };
    // The loop is 0.2 s long; steps that end just past its end, right on it, on the end of the
    // second cycle, within it and far beyond.
    const Case cases[] = {{0.15f, 0.06f}, {0.f, 0.2f}, {0.1f, 0.3f}, {0.05f, 0.35f}, {0.f, 1.234f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        Rig r = MakeGun();
        r.animator->Advance(c.start);
        const float before = r.animator->stateTime();
        r.animator->Advance(c.dt);
        const float expected = std::fmod(before + c.dt, 0.2f);
        EXPECT_EQ(r.animator->stateTime(), expected);
        EXPECT_EQ(r.renderer->sprite, r.idle[static_cast<std::size_t>(expected * 10.f) % 2]);
    }
}

TEST_F(Animator, ChangesToTheRendererFromOutsideAreSeenOnTheNextStep) {
    Rig r = MakeGun();
    auto* other = dr::GameObject::Create("Other")->AddComponent<dr::SpriteRenderer>();
    const dr::SpritePtr stray = dr::Sprites::CreateFallback();
    // The "Idle" frame for the animator's time.
    auto shown = [&] { return r.idle[static_cast<std::size_t>(r.animator->stateTime() * 10.f)]; };

    // Another sprite put on the renderer gives way to the clip's frame at once.
    Frames(1);
    r.renderer->sprite = stray;
    Frames(1);
    EXPECT_EQ(r.renderer->sprite, shown());

    // Pointed at a renderer elsewhere, the animator drives that one and leaves its own alone.
    r.animator->target = other;
    r.renderer->sprite = stray;
    Frames(1);
    EXPECT_EQ(other->sprite, shown());
    EXPECT_EQ(r.renderer->sprite, stray);

    // When that renderer goes, the animator falls back to the one on its own object.
    dr::DestroyImmediate(other);
    Frames(1);
    EXPECT_EQ(r.renderer->sprite, shown());

    // Its own renderer replaced: nothing is driven meanwhile, then the newcomer is.
    dr::DestroyImmediate(r.renderer);
    Frames(1);
    auto* replacement = r.go->AddComponent<dr::SpriteRenderer>();
    Frames(1);
    EXPECT_EQ(r.animator->target.Get(), replacement);
    EXPECT_EQ(replacement->sprite, shown());

    // Named as the target, a second renderer on the same object takes over from the first.
    auto* second = r.go->AddComponent<dr::SpriteRenderer>();
    r.animator->target = second;
    replacement->sprite = stray;
    Frames(1);
    EXPECT_EQ(second->sprite, shown());
    EXPECT_EQ(replacement->sprite, stray);
}

TEST_F(Animator, EventAddedToAPlayingLoopFiresFromThenOn) {
    Rig r = MakeGun();
    Frames(3);
    int fired = 0;
    r.animator->GetClip("Idle")->events.push_back({0.15f, "Tick", [&] { ++fired; }});
    Frames(12);  // 0.25 s: past the event once
    EXPECT_EQ(fired, 1);
    Frames(12);  // 0.45 s: once more in the next cycle
    EXPECT_EQ(fired, 2);
}
