/*
 * Assembles a level block as a tree of game objects, but only when its template is run: Make wraps
 * a copy of the block data in a closure that passes it to Build. Build adds scenery, then mines
 * and coins, and trigger zones last because they look up mines by id. Mines and coins are copied
 * from the TemplateLibrary at that moment, so MakeAll checks for missing names beforehand and
 * AddCopy checks again.
 */
#include "scene/LevelBlockTemplate.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "combat/Enemy.hpp"
#include "combat/TriggerEnemy.hpp"
#include "core/TemplateLibrary.hpp"
#include "game/LevelBlock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Log.hpp"
#include "scene/SceneSprites.hpp"

namespace {

void AddScenery(dr::Transform& parent, const SceneryPiece& piece) {
    dr::GameObject* go = dr::GameObject::Create(piece.sprite, &parent);
    go->transform().localPosition(glm::vec3(piece.position, 0.f));
    go->transform().localScale(glm::vec3(piece.scale, 1.f));
    auto* sr = go->AddComponent<dr::SpriteRenderer>();
    sr->sprite = SceneSprites::Get(piece.spritePath);
    sr->sortingOrder = piece.order;
    sr->flipX = piece.flipX;
    sr->flipY = piece.flipY;
    // A still piece ends here; animation needs both frame paths and a positive rate.
    if (piece.framePaths.empty() || piece.fps <= 0.f) return;
    dr::AnimationClip clip;
    clip.name = "sway";
    clip.frameRate = piece.fps;
    for (const std::string& path : piece.framePaths) {
        // Frames that fail to load are left out, so the clip gets shorter instead of holding null
        // frames.
        if (dr::SpritePtr frame = SceneSprites::Get(path)) clip.frames.push_back(frame);
    }
    auto* anim = go->AddComponent<dr::SpriteAnimator>();
    anim->target = sr;
    // The name has to be copied before the clip is moved away below.
    anim->defaultState = clip.name;
    anim->AddClip(std::move(clip));
}

// The chained mine's artwork stands on its anchor with the mine's centre this far above it.
constexpr float kChainedMineHeight = 2.72f;

// Extra chain below a chained mine whose own chain does not reach the floor. A longer own chain
// ends behind the sand strip, which is drawn in front of the mines.
void AddChain(dr::Transform& parent, const BombData& bomb) {
    // With the mine at y 1 and the anchor at -3.5, top is -1.72. Links 0.5 tall are then centred
    // at -1.97, -2.47, -2.97 and -3.47, and the last one reaches just below the anchor, so no gap
    // remains.
    const float top = bomb.position.y - kChainedMineHeight;
    if (top <= bomb.anchorY) return;
    dr::SpritePtr link = SceneSprites::Get("sprites/run/chain_link");
    if (!link) return;
    // The lower bound of 0.1 keeps the loop finite if a link reports no height.
    const float step = std::max(0.1f, link->worldSize().y);
    for (float y = top - step * 0.5f; y > bomb.anchorY - step * 0.5f; y -= step) {
        dr::GameObject* go = dr::GameObject::Create("chain_link", &parent);
        go->transform().localPosition(glm::vec3(bomb.position.x, y, 0.f));
        auto* sr = go->AddComponent<dr::SpriteRenderer>();
        sr->sprite = link;
        sr->sortingOrder = -1;
    }
}

// Looks the template up at build time. Null means no copy was made, which callers must check; the
// rest of the block is still built.
dr::GameObject* AddCopy(dr::Transform& parent, const char* templateName, glm::vec2 at,
                        const std::string& blockFile) {
    const dr::Template* tmpl = TemplateLibrary::Find(templateName);
    if (!tmpl || !*tmpl) {
        dr::Log::Error(blockFile + ": missing template \"" + templateName + "\"");
        return nullptr;
    }
    dr::GameObject* go = dr::Instantiate(*tmpl, &parent, false);
    if (go) go->transform().localPosition(glm::vec3(at, 0.f));
    return go;
}

void Build(const BlockData& block, dr::GameObject& root) {
    root.AddComponent<Level>();
    dr::Transform& t = root.transform();
    for (const SceneryPiece& piece : block.scenery)
        AddScenery(t, piece);

    std::map<std::string, dr::Ref<dr::GameObject>> byId;
    for (const BombData& bomb : block.bombs) {
        const bool chained = bomb.kind == BombKind::Chained;
        if (chained) AddChain(t, bomb);
        // A chained copy is placed by its anchor, so a centre at y 1 becomes a position at y
        // -1.72.
        const glm::vec2 at =
            chained ? bomb.position - glm::vec2(0.f, kChainedMineHeight) : bomb.position;
        dr::GameObject* go = AddCopy(
            t,
            chained ? LevelBlockTemplate::kChainedBombTemplate : LevelBlockTemplate::kBombTemplate,
            at, block.file);
        if (!go) continue;
        go->tag = "Bomb";
        if (auto* enemy = go->GetComponent<Enemy>()) {
            // Negative values keep what the template set; 0 is a real override.
            if (bomb.damage >= 0) enemy->damage = bomb.damage;
            if (bomb.score >= 0) enemy->score = bomb.score;
        }
        if (!bomb.id.empty()) {
            go->name = bomb.id;
            // A repeated id replaces the earlier entry, so a zone gets the last mine with that id.
            byId[bomb.id] = go;
        }
    }
    for (glm::vec2 coin : block.coins) {
        if (dr::GameObject* go = AddCopy(t, LevelBlockTemplate::kCoinTemplate, coin, block.file)) {
            go->tag = "Coin";
        }
    }
    for (const TriggerZone& zone : block.triggers) {
        dr::GameObject* go = dr::GameObject::Create("TriggerEnemy", &t);
        go->transform().localPosition(glm::vec3(zone.zone.center, 0.f));
        auto* box = go->AddComponent<dr::BoxCollider2D>();
        box->size = zone.zone.size;
        box->isTrigger = true;
        auto* trigger = go->AddComponent<TriggerEnemy>();
        for (const std::string& id : zone.reveals) {
            // Ids with no mine behind them, including mines whose copy failed, are passed over.
            if (auto it = byId.find(id); it != byId.end()) trigger->Objects.push_back(it->second);
        }
    }
}

}  // namespace

namespace LevelBlockTemplate {

dr::Template Make(const BlockData& block) {
    // The shared copy lets the template outlive the caller's block, and copies of the closure use
    // the same data.
    auto data = std::make_shared<const BlockData>(block);
    return dr::Template{block.name, [data](dr::GameObject& root) { Build(*data, root); }};
}

std::string MissingTemplate(const BlockData& block) {
    auto lacks = [](const char* name) {
        const dr::Template* t = TemplateLibrary::Find(name);
        return !t || !*t;
    };
    for (const BombData& bomb : block.bombs) {
        const char* name = bomb.kind == BombKind::Chained ? kChainedBombTemplate : kBombTemplate;
        if (lacks(name)) return name;
    }
    if (!block.coins.empty() && lacks(kCoinTemplate)) return kCoinTemplate;
    return {};
}

std::map<std::string, dr::Template> MakeAll(const std::map<std::string, BlockData>& blocks) {
    std::map<std::string, dr::Template> out;
    for (const auto& [name, block] : blocks) {
        if (std::string missing = MissingTemplate(block); !missing.empty()) {
            dr::Log::Error(block.file + ": missing template \"" + missing + "\"; block skipped");
            continue;
        }
        out.emplace(name, Make(block));
    }
    return out;
}

}  // namespace LevelBlockTemplate
