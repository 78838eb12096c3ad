// What the submarine collects: coins in the level blocks and the three power-ups.
#include <cmath>

#include "combat/Coin.hpp"
#include "combat/ColliderOps.hpp"
#include "combat/CombatLayers.hpp"
#include "combat/MoveToPlayer.hpp"
#include "combat/PowerUp.hpp"
#include "combat/rope/HangingRope.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/templates/TemplateFamilies.hpp"
#include "scene/templates/TemplateKit.hpp"
#include "scene/templates/Templates.hpp"

namespace combat_templates {
namespace {

using namespace template_kit;

constexpr int kCoinOrder = 5;
constexpr int kPowerUpOrder = 6;

// The capsule bobs gently inside its own node, so the power-up itself only drifts.
template <class T>
T& BuildPowerUp(dr::GameObject& root, const char* sprite) {
    root.layer = CombatLayers::Pickup;
    dr::GameObject& capsule = Child(root, "Capsule");
    AddSprite(capsule, RunSprite(sprite), kPowerUpOrder);
    auto* anim = capsule.AddComponent<dr::SpriteAnimator>();
    anim->AddClip(SampleClip("bob", 1.6f, true, [](dr::GameObject& self, float t) {
        const float w = std::sin(t / 1.6f * 6.2831853f);
        self.transform().localPosition({0.f, 0.08f * w, 0.f});
        const float s = 1.f + 0.04f * w;
        self.transform().localScale({s, s, 1.f});
    }));
    // The root's own renderer decides when the power-up has left the view.
    auto& marker = AddSprite(root, RunSprite(sprite), kPowerUpOrder);
    marker.color.a = 0.f;
    AddBody(root, dr::RigidbodyType2D::Kinematic);
    ColliderOps::AddCircle(root, 0.46f, {0.f, 0.f}, true);
    return *root.AddComponent<T>();
}

}  // namespace

dr::Template Coin() {
    return {CombatTemplates::Coin, [](dr::GameObject& root) {
                root.tag = "Coin";
                root.layer = CombatLayers::Pickup;
                AddSprite(root, RunSprite("coin_0"), kCoinOrder);
                auto* anim = root.AddComponent<dr::SpriteAnimator>();
                anim->AddClip(FrameClip("spin", RunFrames("coin_", 4), 10.f, true));
                ColliderOps::AddCircle(root, 0.23f, {0.f, 0.f}, true);
                root.AddComponent<::Coin>()->CollectedEffect = CoinFX();
                // Carried from the start and switched on by the magnet, so the first pull of a
                // coin in a run adds nothing mid-flight.
                root.AddComponent<MoveToPlayer>()->enabled(false);
            }};
}

dr::Template PowerUpGun() {
    return {CombatTemplates::PowerUpGun, [](dr::GameObject& root) {
                BuildPowerUp<::PowerUpGun>(root, "powerup_gun").bulletAdded = 20;
                // The gun crate hangs from a short chain and sways as it drifts in.
                HangingRope::Attach(root);
            }};
}

dr::Template PowerUpMagnet() {
    return {CombatTemplates::PowerUpMagnet,
            [](dr::GameObject& root) { BuildPowerUp<::PowerUpMagnet>(root, "powerup_magnet"); }};
}

dr::Template PowerUpShield() {
    return {CombatTemplates::PowerUpShield,
            [](dr::GameObject& root) { BuildPowerUp<::PowerUpShield>(root, "powerup_shield"); }};
}

}  // namespace combat_templates
