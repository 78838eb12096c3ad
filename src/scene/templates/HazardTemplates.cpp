// The bombs of the level blocks: a floating mine and a mine chained to the floor.
#include "combat/ColliderOps.hpp"
#include "combat/CombatLayers.hpp"
#include "combat/Enemy.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/templates/TemplateFamilies.hpp"
#include "scene/templates/TemplateKit.hpp"
#include "scene/templates/Templates.hpp"

namespace combat_templates {
namespace {

using namespace template_kit;

constexpr int kMineOrder = 0;
// Shared by both mines, so the chained one is no easier to hit than the floating one.
constexpr float kMineTrigger = 0.45f;

// Sets what both mines have in common and returns the component, so a builder can override a value
// afterwards.
Enemy& Mine(dr::GameObject& root) {
    root.tag = "Bomb";
    root.layer = CombatLayers::Enemy;
    auto* enemy = root.AddComponent<Enemy>();
    enemy->damage = 20;
    enemy->destroyFX = Explosion();
    return *enemy;
}

}  // namespace

dr::Template Bomb() {
    return {CombatTemplates::Bomb, [](dr::GameObject& root) {
                AddSprite(root, RunSprite("mine_floating"), kMineOrder);
                ColliderOps::AddCircle(root, kMineTrigger, {0.f, 0.f}, true);
                Mine(root);
            }};
}

dr::Template BombChained() {
    return {CombatTemplates::BombChained, [](dr::GameObject& root) {
                AddSprite(root, RunSprite("mine_chained", {56.f, 328.f}), kMineOrder);
                // The pivot lies at pixel row 328, near the chain's lower end. Moving up 2.72
                // units (272 px) puts the trigger at row 56, on the mine itself and off the chain.
                ColliderOps::AddCircle(root, kMineTrigger, {0.f, 2.72f}, true);
                // Replaces the 20 that Mine has just set.
                Mine(root).damage = 25;
            }};
}

}  // namespace combat_templates
