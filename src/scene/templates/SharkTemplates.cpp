// The sharks: a small fast one and a big slow one, each with its swim and flinch clips.
#include "combat/ColliderOps.hpp"
#include "combat/CombatLayers.hpp"
#include "combat/Shark.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "scene/templates/TemplateFamilies.hpp"
#include "scene/templates/TemplateKit.hpp"
#include "scene/templates/Templates.hpp"

namespace combat_templates {
namespace {

using namespace template_kit;

// In front of mines (0), coins (5) and power-ups (6), behind the submarine's parts (15 and up).
constexpr int kSharkOrder = 10;

// What differs in looks between the sharks; health, damage, score and speed are set by each
// builder after BuildShark returns. The string pointers are kept as they are, so they must outlive
// the struct.
struct SharkLook {
    const char* name;
    const char* frames;    // "shark_small_" + 0..3
    const char* struggle;  // "shark_small_struggle_" + 0..1
    // Frames per second of the four-frame swim: 8 gives a 0.5 s cycle, 6 about 0.67 s.
    float swimRate;
    glm::vec2 imageSize;
    glm::vec2 bodyMin, bodyMax;  // body box in image pixels
};

// Turns a look into a working shark: sprite, two clips, body, trigger box and component. It
// returns the component with its stats still at their defaults for the caller to fill in.
Shark& BuildShark(dr::GameObject& root, const SharkLook& look) {
    root.layer = CombatLayers::Shark;
    auto& body = AddSprite(root, RunSprite(std::string(look.frames) + "0"), kSharkOrder);
    // The hit glow adds grey over the body.
    body.material()->SetColor("_EmissionColor", {0.f, 0.f, 0.f, 1.f});
    auto* anim = root.AddComponent<dr::SpriteAnimator>();
    anim->AddClip(FrameClip("move_slow", RunFrames(look.frames, 4), look.swimRate, true));
    // Loops until another clip is chosen, since no next clip is set; its two frames at 12 per
    // second repeat every sixth of a second.
    anim->AddClip(FrameClip("struggle", RunFrames(look.struggle, 2), 12.f, true));
    anim->defaultState = "move_slow";
    AddBody(root, dr::RigidbodyType2D::Kinematic);
    // For the small shark the corners (4,19) and (112,48) give centre (58,33.5) and size 108 by 29
    // px. The image centre is (75,33), so the box sits 17 px left of it.
    const glm::vec2 centrePx = (look.bodyMin + look.bodyMax) * 0.5f;
    const glm::vec2 size = (look.bodyMax - look.bodyMin) / kPixelsPerUnit;
    ColliderOps::AddBox(root, size, PixelOffset(centrePx, look.imageSize * 0.5f), true);
    auto* shark = root.AddComponent<Shark>();
    // Both pointers refer to components on this same object.
    shark->animation = anim;
    shark->renderer = &body;
    return *shark;
}

}  // namespace

dr::Template SharkSmall() {
    return {CombatTemplates::SharkSmall, [](dr::GameObject& root) {
                // Built once, on first use, and shared by every small shark; nothing in it changes
                // per copy.
                static const SharkLook look{CombatTemplates::SharkSmall,
                                            "shark_small_",
                                            "shark_small_struggle_",
                                            8.f,
                                            {150.f, 66.f},
                                            {4.f, 19.f},
                                            {112.f, 48.f}};
                Shark& shark = BuildShark(root, look);
                shark.health = 30;
                shark.damage = 15;
                shark.score = 10;
                shark.speedMin = 3.f;
                shark.speedMax = 5.f;
            }};
}

dr::Template SharkBig() {
    return {CombatTemplates::SharkBig, [](dr::GameObject& root) {
                static const SharkLook look{CombatTemplates::SharkBig,
                                            "shark_big_",
                                            "shark_big_struggle_",
                                            6.f,
                                            {300.f, 136.f},
                                            {6.f, 30.f},
                                            {230.f, 102.f}};
                Shark& shark = BuildShark(root, look);
                shark.health = 100;
                shark.damage = 30;
                shark.score = 30;
                // At most 1.5 against the small shark's least of 3, so the big one is always
                // slower.
                shark.speedMin = 0.5f;
                shark.speedMax = 1.5f;
            }};
}

}  // namespace combat_templates
