// The three submarine models: hull, gun with muzzle and recoil, engine wake, shield, magnet,
// health bar, damage smoke and death blast, laid out on each hull's attachment points.
#include <algorithm>
#include <cmath>
#include <string>

#include "combat/ColliderOps.hpp"
#include "combat/CombatLayers.hpp"
#include "combat/HpBar.hpp"
#include "combat/Magnet.hpp"
#include "combat/Player.hpp"
#include "combat/Shield.hpp"
#include "combat/effects/AutoRotate.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/templates/TemplateFamilies.hpp"
#include "scene/templates/TemplateKit.hpp"
#include "scene/templates/Templates.hpp"

namespace combat_templates {
namespace {

using namespace template_kit;

// Attachment points of one hull, in its image pixels (origin top-left).
struct HullLayout {
    const char* name;
    const char* sprite;
    // The pixel that becomes the root's origin; the other points are turned into offsets from it.
    glm::vec2 pivot;
    // Top-left corner and size of the solid collision box.
    glm::vec2 boxMin, boxSize;
    // The propeller's hub, and the point the gun turns about.
    glm::vec2 hub, mount;
    dr::Color wake;
};

// Kept in id order, since Submarine looks up id - 1. The table must have static lifetime because
// the templates hold references into it.
const HullLayout kHulls[] = {
    {CombatTemplates::Submarine1,
     "submarine1",
     {85.f, 60.f},
     {24.f, 36.f},
     {140.f, 50.f},
     {14.f, 61.f},
     {126.f, 80.f},
     {0.75f, 0.92f, 1.f, 0.8f}},
    {CombatTemplates::Submarine2,
     "submarine2",
     {92.f, 52.f},
     {24.f, 40.f},
     {154.f, 52.f},
     {12.f, 66.f},
     {138.f, 88.f},
     {0.75f, 1.f, 0.9f, 0.8f}},
    {CombatTemplates::Submarine3,
     "submarine3",
     {90.f, 42.f},
     {22.f, 38.f},
     {154.f, 32.f},
     {12.f, 54.f},
     {120.f, 66.f},
     {1.f, 0.88f, 0.8f, 0.8f}},
};

// Back to front: wake bubbles 17, magnet aura 15 behind them, wake 18, gun and propeller 19, then
// the hull, which covers the gun's mount.
constexpr int kHullOrder = 20;
constexpr int kGunOrder = 19;
constexpr int kEngineOrder = 18;
constexpr int kMagnetOrder = 15;
constexpr int kShieldOrder = 25;
// One above the projectiles, so the flash covers a shot as it leaves the barrel.
constexpr int kFlashOrder = 31;
constexpr int kHpBarOrder = 50;
constexpr float kMuzzleDistance = 0.48f;  // mount to muzzle, 48 px along the barrel
constexpr float kRecoil = 0.07f;
constexpr float kFireLength = 0.12f;

void AddGun(dr::GameObject& root, const HullLayout& hull, Player& player) {
    // On the first hull, mount (126,80) against pivot (85,60) puts the gun 41 px right of and 20
    // px below the origin.
    const glm::vec2 mount = PixelOffset(hull.mount, hull.pivot);
    dr::GameObject& gun = Child(root, "Gun", mount);
    AddSprite(gun, RunSprite("gun", {10.f, 14.f}), kGunOrder);

    // A child of the gun, so it follows both aim and recoil. Its animator drives its own flash
    // and, through the parent transform, the gun's position.
    dr::GameObject& muzzle = Child(gun, "Muzzle", {kMuzzleDistance, 0.f});
    auto& flash = AddSprite(muzzle, RunSprite("muzzle_flash", {2.f, 20.f}), kFlashOrder);
    flash.color.a = 0.f;
    auto* anim = muzzle.AddComponent<dr::SpriteAnimator>();
    // Loops to keep the flash hidden and the gun at its mount, which also undoes any leftover
    // recoil. mount is captured by value because the clip outlives this function.
    anim->AddClip(SampleClip("Idle", 0.1f, true, [mount](dr::GameObject& self, float) {
        SetAlpha(self, 0.f);
        if (dr::Transform* g = self.transform().parent()) g->localPosition({mount, 0.f});
    }));
    // The barrel kicks back and eases home while the flash shows for its first frames.
    dr::AnimationClip fire =
        SampleClip("Fire", kFireLength, false, [mount](dr::GameObject& self, float t) {
            // At t = 0 the gun is 0.07 back; at 0.06 s k is 0.5, so it is 0.035 back and the flash
            // goes out; at 0.12 s it is home. The kick runs along the submarine's x axis, whatever
            // the barrel's angle.
            const float k = std::clamp(t / kFireLength, 0.f, 1.f);
            SetAlpha(self, k < 0.5f ? 1.f : 0.f);
            if (dr::Transform* g = self.transform().parent())
                g->localPosition({mount.x - kRecoil * (1.f - k), mount.y, 0.f});
        });
    fire.next = "Idle";
    // Known from the start, so the first shot of a run adds no trigger entry.
    anim->AddTrigger("Fire", "Fire");
    // The clip is moved away here, so next has to be set before this.
    anim->AddClip(std::move(fire));
    anim->defaultState = "Idle";
    // The player gets the muzzle's animator, which gives it both the spawn point and the means to
    // trigger "Fire".
    player.GunSpawnPoint = anim;
}

void AddEngine(dr::GameObject& root, const HullLayout& hull) {
    // On the first hull the hub is 71 px behind the pivot; propeller and wake both hang from this
    // node.
    dr::GameObject& engine = Child(root, "EngineFX", PixelOffset(hull.hub, hull.pivot));
    dr::GameObject& propeller = Child(engine, "Propeller");
    AddSprite(propeller, RunSprite("propeller_0", {18.f, 22.f}), kEngineOrder + 1);
    auto* spin = propeller.AddComponent<dr::SpriteAnimator>();
    // Loaded one by one rather than through RunFrames, which takes no pivot. All three share one
    // pivot, so the hub stays put as the frames change.
    std::vector<dr::SpritePtr> blades;
    for (int i = 0; i < 3; ++i)
        blades.push_back(RunSprite("propeller_" + std::to_string(i), {18.f, 22.f}));
    spin->AddClip(FrameClip("spin", std::move(blades), 20.f, true));

    dr::GameObject& wake = Child(engine, "Wake", {-0.18f, 0.f});
    AddSprite(wake, RunSprite("engine_bubbles", {70.f, 22.f}), kEngineOrder);
    auto* pulse = wake.AddComponent<dr::SpriteAnimator>();
    pulse->AddClip(SampleClip("pulse", 0.8f, true, [](dr::GameObject& self, float t) {
        // w swings between 0 and 1 over one full sine turn, so the loop joins without a jump.
        // Alpha runs from 0.55 to 1 and the length from 0.9 to 1.05, while the height stays fixed.
        const float w = 0.5f + 0.5f * std::sin(t / 0.8f * 6.2831853f);
        SetAlpha(self, 0.55f + 0.45f * w);
        self.transform().localScale({0.9f + 0.15f * w, 1.f, 1.f});
    }));

    auto* bubbles = wake.AddComponent<dr::ParticleSystem>();
    bubbles->sprite = RunSprite("bubble");
    bubbles->sortingOrder = kEngineOrder - 1;
    // At most 1.2 s of life at 6 per second keeps about 7 bubbles alive, under the cap of 16.
    bubbles->rateOverTime = 6.f;
    bubbles->direction = {-1.f, 0.2f};
    bubbles->coneAngle = 25.f;
    bubbles->startSpeed = {0.6f, 1.4f};
    bubbles->startLifetime = {0.6f, 1.2f};
    bubbles->startSize = {0.06f, 0.16f};
    bubbles->startColor = hull.wake;
    bubbles->startColorB = hull.wake;
    bubbles->gravityModifier = -0.03f;
    bubbles->maxParticles = 16;
}

// Builds the shield as a child with its own trigger and three clips: "Open" leads into the looping
// "Up", and the close trigger plays the fade-out, whose last event tells the component it has
// finished.
void AddShield(dr::GameObject& root, glm::vec2 centre, Player& player) {
    dr::GameObject& go = Child(root, "Shield", centre);
    AddSprite(go, RunSprite("shield"), kShieldOrder);
    AddBody(go, dr::RigidbodyType2D::Kinematic);
    // The size is the full width and height, so the outline reaches 1.3 units sideways and 0.9 up
    // and down.
    ColliderOps::AddPolygonPath(go, Ellipse({2.6f, 1.8f}, 16), true);
    auto* shield = go.AddComponent<Shield>();
    shield->colliderFX = ShieldHitFX();

    auto* anim = go.AddComponent<dr::SpriteAnimator>();
    constexpr float kOpen = 0.2f;
    dr::AnimationClip open = SampleClip("Open", kOpen, false, [](dr::GameObject& self, float t) {
        const float k = std::clamp(t / kOpen, 0.f, 1.f);
        const float s = 0.8f + 0.2f * k;
        self.transform().localScale({s, s, 1.f});
        SetAlpha(self, k);
    });
    open.next = "Up";
    anim->AddClip(std::move(open));
    // Width and height swing by 2 percent in opposite directions, so the bubble wobbles rather
    // than grows, while alpha moves between 0.8 and 1.
    anim->AddClip(SampleClip("Up", 1.2f, true, [](dr::GameObject& self, float t) {
        const float w = std::sin(t / 1.2f * 6.2831853f);
        self.transform().localScale({1.f + 0.02f * w, 1.f - 0.02f * w, 1.f});
        SetAlpha(self, 0.9f + 0.1f * w);
    }));
    constexpr float kClose = 0.3f;
    dr::AnimationClip close =
        SampleClip(Shield::CloseTrigger, kClose, false, [](dr::GameObject& self, float t) {
            const float k = std::clamp(t / kClose, 0.f, 1.f);
            const float s = 1.f + 0.15f * k;
            self.transform().localScale({s, s, 1.f});
            SetAlpha(self, 1.f - k);
        });
    // The event holds a Ref and checks it when it fires, instead of trusting a raw pointer to a
    // shield that may be gone by then.
    dr::Ref<Shield> ref(shield);
    // Placed at the clip's full length, so the component hears of the close only once the fade has
    // reached 0. It has to be added before the clip is moved into the animator.
    close.events.push_back({kClose, "ClosebyAnimator", [ref] {
                                if (Shield* s = ref.Get()) s->ClosebyAnimator();
                            }});
    anim->AddClip(std::move(close));
    // The trigger and the clip share one name, taken from Shield, so the component and this
    // animator can't drift apart.
    anim->AddTrigger(Shield::CloseTrigger, Shield::CloseTrigger);
    anim->defaultState = "Open";
    shield->anim = anim;
    // The player keeps the whole object, not the component, unlike Magnet below.
    player.Shield = &go;
}

void AddMagnet(dr::GameObject& root, glm::vec2 centre, Player& player) {
    dr::GameObject& go = Child(root, "Magnet", centre);
    auto& aura = AddSprite(go, RunSprite("magnet"), kMagnetOrder);
    aura.color.a = 0.85f;
    go.AddComponent<AutoRotate>()->speed = 40.f;
    // A separate kinematic body keeps this wide trigger apart from the solid box on the
    // submarine's dynamic body.
    AddBody(go, dr::RigidbodyType2D::Kinematic);
    ColliderOps::AddCircle(go, 1.75f, {0.f, 0.f}, true);
    player.Magnet = go.AddComponent<Magnet>();
}

void AddHealthBar(dr::GameObject& root, glm::vec2 centre, Player& player) {
    dr::GameObject& bar = Child(root, "HpBar", centre + glm::vec2(0.f, 0.8f));
    AddSprite(Child(bar, "Back"), RunSprite("hpbar_back"), kHpBarOrder);
    // The fill's pivot is on its left edge and the node sits at the bar's left end, so scaling it
    // in x shortens it from the right.
    dr::GameObject& fill = Child(bar, "Fill", {-0.59f, 0.f});
    auto& fillSprite = AddSprite(fill, RunSprite("hpbar_fill", {0.f, 5.f}), kHpBarOrder + 1);
    auto* hp = bar.AddComponent<HpBar>();
    hp->hpRenderer = &fillSprite;
    player.hpBar = hp;
}

void AddDamageEffect(dr::GameObject& root, glm::vec2 centre, Player& player) {
    dr::GameObject& go = Child(root, "DamageEffect", centre + glm::vec2(0.1f, 0.2f));
    auto* smoke = go.AddComponent<dr::ParticleSystem>();
    smoke->sprite = RunSprite("damage_smoke");
    smoke->sortingOrder = 40;
    // Stays off until started; the player is given the object below for that.
    smoke->playOnAwake = false;
    smoke->rateOverTime = 14.f;
    smoke->direction = {-0.4f, 1.f};
    smoke->coneAngle = 30.f;
    smoke->startSpeed = {0.5f, 1.2f};
    smoke->startLifetime = {0.5f, 0.9f};
    smoke->startSize = {0.2f, 0.4f};
    smoke->endSize = 1.6f;
    smoke->maxParticles = 20;
    player.damageEffect = &go;
}

// Order matters here: the layer comes first because Child copies it, and the Player component must
// exist before the Add functions store their parts in it.
void BuildSubmarine(dr::GameObject& root, const HullLayout& hull) {
    root.layer = CombatLayers::Player;
    auto& body = AddBody(root, dr::RigidbodyType2D::Dynamic);
    // Collisions may push the hull but never turn it.
    body.freezeRotation(true);
    // On the first hull, (24,36) plus half of (140,50) is (94,61), 9 px right of and 1 px below
    // the pivot. Shield, magnet, bar and smoke are placed from this centre, not from the pivot.
    const glm::vec2 centrePx = hull.boxMin + hull.boxSize * 0.5f;
    const glm::vec2 centre = PixelOffset(centrePx, hull.pivot);
    // The only solid collider here; the shield and magnet are triggers.
    ColliderOps::AddBox(root, hull.boxSize / kPixelsPerUnit, centre, false);

    auto* player = root.AddComponent<Player>();
    dr::GameObject& hullGo = Child(root, "Hull");
    player->submarineSprite = &AddSprite(hullGo, RunSprite(hull.sprite, hull.pivot), kHullOrder);

    AddEngine(root, hull);
    AddGun(root, hull, *player);
    AddShield(root, centre, *player);
    AddMagnet(root, centre, *player);
    AddHealthBar(root, centre, *player);
    AddDamageEffect(root, centre, *player);

    // Set for every hull alike, so the three models differ only in layout, art and wake tint.
    player->Bullet = combat_templates::Bullet();
    player->Rocket = combat_templates::Rocket();
    player->autoFire = combat_templates::AutoFire();
    player->explisonFX = BigExplosion();
}

}  // namespace

dr::Template Submarine(int id) {
    // Ids out of range go to the nearest model: 0 gives the first, 7 the third.
    const int index = std::clamp(id, 1, 3) - 1;
    const HullLayout& hull = kHulls[index];
    // Capturing by reference is fine only because hull lives in the static kHulls table.
    return {hull.name, [&hull](dr::GameObject& root) { BuildSubmarine(root, hull); }};
}

}  // namespace combat_templates
