/*
 * Registers simple builders for the submarines, mines and coin under those CombatTemplates names
 * that are still free. A builder runs later, on the object it is given, and adds a sprite, a body,
 * a collider and the matching combat component. Calling RegisterMissing again leaves names that
 * are already present alone.
 */
#include "scene/PlaceholderTemplates.hpp"

#include <string>

#include "combat/Coin.hpp"
#include "combat/CombatLayers.hpp"
#include "combat/Enemy.hpp"
#include "combat/Player.hpp"
#include "core/TemplateLibrary.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/SceneSprites.hpp"
#include "scene/templates/Templates.hpp"

namespace {

void Sprite(dr::GameObject& go, const char* path, int order) {
    auto* sr = go.AddComponent<dr::SpriteRenderer>();
    sr->sprite = SceneSprites::Get(path);
    sr->sortingOrder = order;
}

// The builder is a plain function pointer, so the lambdas passed in must not capture anything.
void RegisterIfMissing(const char* name, void (*build)(dr::GameObject&)) {
    if (TemplateLibrary::Find(name)) return;
    TemplateLibrary::Register(name, dr::Template{name, build});
}

// The Enemy component must sit on the root, where the level builder looks for it to apply a
// block's damage and score. The radius of 0.45 equals kMineHitRadius, which the fairness check
// uses for clearance, so change both together.
void BuildMine(dr::GameObject& go, const char* path) {
    go.tag = "Bomb";
    go.layer = CombatLayers::Enemy;
    Sprite(go, path, 0);
    auto* body = go.AddComponent<dr::Rigidbody2D>();
    body->bodyType(dr::RigidbodyType2D::Kinematic);
    auto* circle = go.AddComponent<dr::CircleCollider2D>();
    circle->radius = 0.45f;
    circle->isTrigger = true;
    go.AddComponent<Enemy>();
}

// The 1.4 width equals the default FairnessRules::subLength. Order 20 draws the hull in front of
// mines at 0 and coins at 5.
void BuildSubmarine(dr::GameObject& go, const char* path) {
    go.layer = CombatLayers::Player;
    Sprite(go, path, 20);
    go.AddComponent<dr::Rigidbody2D>();
    auto* box = go.AddComponent<dr::BoxCollider2D>();
    box->size = {1.4f, 0.5f};
    go.AddComponent<Player>();
}

}  // namespace

namespace PlaceholderTemplates {

void RegisterMissing() {
    // Comes first because the builders registered below assign these layers.
    CombatLayers::Define();
    RegisterIfMissing(CombatTemplates::Bomb,
                      [](dr::GameObject& go) { BuildMine(go, "sprites/run/mine_floating"); });
    RegisterIfMissing(CombatTemplates::BombChained,
                      [](dr::GameObject& go) { BuildMine(go, "sprites/run/mine_chained"); });
    RegisterIfMissing(CombatTemplates::Coin, [](dr::GameObject& go) {
        go.tag = "Coin";
        go.layer = CombatLayers::Pickup;
        Sprite(go, "sprites/run/coin_0", 5);
        auto* body = go.AddComponent<dr::Rigidbody2D>();
        body->bodyType(dr::RigidbodyType2D::Kinematic);
        auto* circle = go.AddComponent<dr::CircleCollider2D>();
        // Same value as kCoinHitRadius.
        circle->radius = 0.23f;
        circle->isTrigger = true;
        go.AddComponent<Coin>();
    });
    RegisterIfMissing(CombatTemplates::Submarine1,
                      [](dr::GameObject& go) { BuildSubmarine(go, "sprites/run/submarine1"); });
    RegisterIfMissing(CombatTemplates::Submarine2,
                      [](dr::GameObject& go) { BuildSubmarine(go, "sprites/run/submarine2"); });
    RegisterIfMissing(CombatTemplates::Submarine3,
                      [](dr::GameObject& go) { BuildSubmarine(go, "sprites/run/submarine3"); });
}

}  // namespace PlaceholderTemplates
