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
