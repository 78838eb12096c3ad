// Short-lived effects: the pooled explosion, coin twinkle and shield spark, and the unpooled
// death blast.
#include <algorithm>

#include "combat/effects/AutoDestroy.hpp"
#include "combat/effects/AutoRecycle.hpp"
#include "combat/effects/EffectFX.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/templates/TemplateFamilies.hpp"
#include "scene/templates/TemplateKit.hpp"
#include "scene/templates/Templates.hpp"

namespace combat_templates {
namespace {

using namespace template_kit;

// Sits above projectiles (30) and the muzzle flash (31) but below the health bar (50); burst
// bubbles take one less, so they stay behind the flash.
constexpr int kEffectOrder = 40;

// The explosion frames once, then nothing for the rest of the effect's life.
void AddExplosionAnimation(dr::GameObject& go) {
    AddSprite(go, RunSprite("explosion_0"), kEffectOrder);
    auto* anim = go.AddComponent<dr::SpriteAnimator>();
    // Six frames at 15 per second give 0.4 s of flash.
    dr::AnimationClip burst = FrameClip("explode", RunFrames("explosion_", 6), 15.f, false);
    // Restores full alpha on each pass, because "gone" leaves the renderer at 0 and a reused copy
    // would otherwise replay invisibly.
    burst.sample = [](dr::GameObject& self, float) { SetAlpha(self, 1.f); };
    // Must match the name of the clip added below.
    burst.next = "gone";
    anim->AddClip(std::move(burst));
    // Loops to hold alpha at 0 while the object lives on. Only the root's renderer is hidden, so
    // the bubbles, which last up to 1.2 s, outlive the flash.
    anim->AddClip(
        SampleClip("gone", 0.1f, true, [](dr::GameObject& self, float) { SetAlpha(self, 0.f); }));
    anim->defaultState = "explode";
}

// A puff of bubbles flung out of a blast.
void AddBubbleBurst(dr::GameObject& go, int count, float speed) {
    dr::GameObject& fx = Child(go, "Bubbles");
    auto* ps = fx.AddComponent<dr::ParticleSystem>();
    ps->sprite = RunSprite("bubble");
    ps->sortingOrder = kEffectOrder - 1;
    ps->looping = false;
    ps->duration = 0.6f;
    // With no steady rate, the single burst at time 0 is the only source of bubbles.
    ps->rateOverTime = 0.f;
    ps->bursts = {{0.f, count}};
    ps->coneAngle = 180.f;
    // A speed of 2 spreads the bubbles between 0.8 and 2, so they don't move as one ring.
    ps->startSpeed = {speed * 0.4f, speed};
    ps->startLifetime = {0.6f, 1.2f};
    ps->startSize = {0.1f, 0.24f};
    // Negative gravity makes the bubbles drift upward.
    ps->gravityModifier = -0.05f;
    // Equal to the burst size; a lower cap would cut the burst short.
    ps->maxParticles = count;
}

}  // namespace

dr::Template Explosion() {
    return {CombatTemplates::Explosion, [](dr::GameObject& root) {
                AddExplosionAnimation(root);
                AddBubbleBurst(root, 8, 2.f);
                root.AddComponent<EffectFX>();
            }};
}

// The root scale enlarges the blast, and the copy is destroyed after 3 s, well past the 0.4 s
// flash and the 1.2 s that the longest bubble lives.
dr::Template BigExplosion() {
    return {CombatTemplates::BigExplosion, [](dr::GameObject& root) {
                root.transform().localScale({1.8f, 1.8f, 1.f});
                AddExplosionAnimation(root);
                AddBubbleBurst(root, 24, 3.f);
                root.AddComponent<AutoDestroy>()->destroyAfterTime = 3.f;
            }};
}

dr::Template CoinFX() {
    return {
        CombatTemplates::CoinFX, [](dr::GameObject& root) {
            AddSprite(root, RunSprite("coin_sparkle"), kEffectOrder);
            auto* anim = root.AddComponent<dr::SpriteAnimator>();
            constexpr float kLength = 0.4f;
            // Grows from 0.6 to 1.2 while fading out: at 0.2 s k is 0.5, so scale is 0.9 and alpha
            // 0.5. The clamp keeps alpha from going negative if t runs past the end.
            anim->AddClip(SampleClip("twinkle", kLength, false, [](dr::GameObject& self, float t) {
                const float k = std::clamp(t / kLength, 0.f, 1.f);
                const float s = 0.6f + 0.6f * k;
                self.transform().localScale({s, s, 1.f});
                SetAlpha(self, 1.f - k);
            }));
            root.AddComponent<EffectFX>();
        }};
}

dr::Template ShieldHitFX() {
    return {
        CombatTemplates::ShieldHitFX, [](dr::GameObject& root) {
            AddSprite(root, RunSprite("damage_spark"), kEffectOrder);
            auto* anim = root.AddComponent<dr::SpriteAnimator>();
            constexpr float kLength = 0.35f;
            // Same scheme as the coin twinkle, but from 0.8 to 1.6 over 0.35 s.
            anim->AddClip(SampleClip("spark", kLength, false, [](dr::GameObject& self, float t) {
                const float k = std::clamp(t / kLength, 0.f, 1.f);
                const float s = 0.8f + 0.8f * k;
                self.transform().localScale({s, s, 1.f});
                SetAlpha(self, 1.f - k);
            }));
            AddBubbleBurst(root, 6, 1.5f);
            // Pooled: each copy taken plays the spark and its bubbles afresh, for one second.
            root.AddComponent<AutoRecycle>()->lifetime = 1.f;
        }};
}

}  // namespace combat_templates
