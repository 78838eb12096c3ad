/*
 * Assembles the whole game world in code. Register keeps the launch options and gives the scene
 * manager a builder, which reads them when the scene is loaded. Build then runs the helpers in a
 * fixed order and ties their results together through the controller's fields: stages, nodes,
 * background and title. Level and spawner data come from the loader, while the objects they refer
 * to are looked up by name among the templates, so those must be registered before the scene
 * loads. Top-level objects are created as persistent roots, with everything else placed beneath
 * them.
 */
#include "scene/GameScene.hpp"

#include <set>

#include "ads/AdMobManager.hpp"
#include "audio/SoundManager.hpp"
#include "audio/SoundSceneData.hpp"
#include "audio/VibrationManager.hpp"
#include "combat/CombatLayers.hpp"
#include "combat/Player.hpp"
#include "combat/effects/ShakeCamera.hpp"
#include "core/ResourceManager.hpp"
#include "core/TemplateLibrary.hpp"
#include "game/AmbientSpawner.hpp"
#include "game/CharacterHolder.hpp"
#include "game/GameManager.hpp"
#include "game/text/TextTemplates.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/BackgroundPlayer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Log.hpp"
#include "profile/DataManager.hpp"
#include "scene/LevelBlockTemplate.hpp"
#include "scene/ParallaxStrip.hpp"
#include "scene/SceneSprites.hpp"
#include "scene/StartSeabed.hpp"
#include "scene/TitleSkip.hpp"
#include "scene/autopilot/Autopilot.hpp"
#include "scene/levels/LevelGeometry.hpp"
#include "scene/levels/LevelLoader.hpp"
#include "scene/templates/Templates.hpp"
#include "tables/LocalManager.hpp"
#include "ui/UISceneBuilder.hpp"
#include "ui/UITitle.hpp"

namespace {

// Holds the options between Register and the later scene load. The registered builder captures
// nothing and reads them from here, so it sees the most recent ones.
GameLaunch& Launch() {
    static GameLaunch launch;
    return launch;
}

// Top-level objects of the scene must be made through here, or the load of "Clear" during a
// restart would take them away. Children need no call of their own when placed under such a root.
dr::GameObject* PersistentRoot(const char* name) {
    dr::GameObject* go = dr::GameObject::Create(name);
    go->DontDestroyOnLoad();
    return go;
}

// The resource facade with its loader and the common sprites: the mission icons, which the
// start and result screens look up by the mission table's icon names.
void BuildResources(dr::GameObject& managers) {
    auto* resources = managers.AddComponent<ResourceManager>();
    // The facade gets its loader and container before LoadCommonSprites is called on it below.
    resources->loader = managers.AddComponent<ResourceLoader>();
    resources->commonContainer = managers.AddComponent<ResourceSpriteContainer>();
    static const char* const kMissionIcons[] = {
        "mission_collect_bullet", "mission_collect_magnet", "mission_collect_shield",
        "mission_destroy_bomb",   "mission_distance",       "mission_kill_shark",
        "mission_play_game",      "mission_use_rocket",     "mission_use_shield"};
    std::vector<std::string> paths;
    for (const char* icon : kMissionIcons)
        paths.push_back(std::string("sprites/icons/") + icon);
    resources->LoadCommonSprites(paths);
}

// The managers the controller boots, with their scene data (the sound manager's players and
// clips).
void BuildManagers() {
    dr::GameObject* go = PersistentRoot("Managers");
    go->AddComponent<LocalManager>();
    go->AddComponent<DataManager>();
    SetupSoundManager(*go->AddComponent<SoundManager>());
    go->AddComponent<VibrationManager>();
    go->AddComponent<AdMobManager>();
    BuildResources(*go);
}

void BuildCamera() {
    dr::GameObject* go = PersistentRoot("Main Camera");
    go->tag = "MainCamera";
    go->transform().position(glm::vec3(0.f, 0.f, -10.f));
    auto* camera = go->AddComponent<dr::Camera>();
    // This is half the view's height, so the width follows from the screen shape: at 16:9 the 10
    // units of height give about 17.8 units across.
    camera->orthographicSize = GameScene::kCameraHalfHeight;
    auto* shake = go->AddComponent<ShakeCamera>();
    shake->shakePosition = true;
}

// Parallax reef strip: two tiles side by side, standing on the bottom of the view.
void AddStrip(dr::Transform& parent, const char* sprite, float y, float factor, int order,
              float alpha) {
    dr::GameObject* strip = dr::GameObject::Create(sprite, &parent);
    strip->transform().localPosition(glm::vec3(0.f, y, 0.f));
    strip->AddComponent<ParallaxStrip>()->factor = factor;
    // Fetched once and shared by both tiles. When the file is missing this is null, and the tiles
    // are still created but have no sprite to show.
    dr::SpritePtr tile = SceneSprites::Get(std::string("sprites/scenery/") + sprite);
    for (int i = 0; i < 2; ++i) {
        dr::GameObject* part = dr::GameObject::Create(sprite, &strip->transform());
        // The tiles stand at x = 0 and x = 20, so the second follows the first as the strip drifts
        // left.
        part->transform().localPosition(
            glm::vec3(static_cast<float>(i) * ParallaxStrip::kTileWidth, 0.f, 0.f));
        auto* sr = part->AddComponent<dr::SpriteRenderer>();
        sr->sprite = tile;
        sr->sortingOrder = order;
        sr->color.a = alpha;
    }
}

dr::BackgroundPlayer* BuildBackground() {
    dr::GameObject* go = PersistentRoot("SeaBackground");
    auto* bg = go->AddComponent<dr::BackgroundPlayer>();
    bg->mode = dr::BackgroundPlayer::Mode::Scroll;
    // The background does not start by itself; Build hands the returned pointer to the controller.
    bg->playOnAwake = false;
    // Sorting orders run from back to front across the helpers: water -100, far reef -80, mid reef
    // -70, plants about -20, sand 2, surface 60. A new layer has to fit into this sequence.
    bg->sortingOrder = -100;
    // A layer whose sprite is missing is left out, and the rest of the background is still built.
    if (dr::SpritePtr water = SceneSprites::Get("sprites/scenery/bg_water")) {
        bg->layers.push_back({water, 0.f, dr::Color::White()});
    }
    if (dr::SpritePtr rays = SceneSprites::Get("sprites/scenery/light_rays_0")) {
        bg->layers.push_back({rays, 0.02f, dr::Color{1.f, 1.f, 1.f, 0.7f}});
    }
    const float bottom = -GameScene::kCameraHalfHeight;
    // The factors give the depth: with the world moving at 10 units a second, the far reef drifts
    // 1.5 and the mid reef 3.5.
    AddStrip(go->transform(), "bg_far_reef", bottom, 0.15f, -80, 1.f);
    AddStrip(go->transform(), "bg_mid_reef", bottom, 0.35f, -70, 1.f);
    return bg;
}

// Sand and surface under the start screen, joining the first block of a run.
void BuildStartSeabed() {
    dr::GameObject* go = PersistentRoot("StartSeabed");
    go->AddComponent<StartSeabed>();
    // Positions are local to the StartSeabed object, so moving that one object carries every piece
    // along.
    auto piece = [&](const char* sprite, glm::vec2 at, int order, float scale) {
        dr::GameObject* p = dr::GameObject::Create(sprite, &go->transform());
        p->transform().localPosition(glm::vec3(at, 0.f));
        p->transform().localScale(glm::vec3(scale, scale, 1.f));
        auto* sr = p->AddComponent<dr::SpriteRenderer>();
        sr->sprite = SceneSprites::Get(std::string("sprites/scenery/") + sprite);
        sr->sortingOrder = order;
    };
    // A second tile on the left: a view wider than 2:1 (most phones held sideways) sees past
    // the first one, where the run's first block does not reach.
    for (const float x : {-StartSeabed::kWidth, 0.f}) {
        // Sand and surface sit on the view's lower and upper edges, y = -5 and 5, once at x = -20
        // and once at x = 0.
        piece("floor_sand", {x, -GameScene::kCameraHalfHeight}, 2, 1.f);
        piece("sea_surface", {x, GameScene::kCameraHalfHeight}, 60, 1.f);
    }
    // The plants stand on the floor's top, not on the view's bottom edge where the sand sprite is
    // placed. Orders -20 and -21 keep them behind the sand, with the fan behind the other two.
    piece("kelp_1", {-7.5f, LevelGeometry::kStandardFloorTop}, -20, 0.8f);
    piece("coral_brain", {3.5f, LevelGeometry::kStandardFloorTop}, -20, 1.f);
    piece("coral_fan", {6.5f, LevelGeometry::kStandardFloorTop}, -21, 0.8f);
}

// The sea floor and the surface: solid for the submarine (layer "Floor", which the sliced
// pieces of a burst meet too).
void BuildBounds() {
    dr::GameObject* go = PersistentRoot("SeaBounds");
    // A negative result means that no layer has this name; the walls then keep the layer they were
    // created with.
    const int floorLayer = dr::Layers::NameToLayer("Floor");
    // Takes the two edges of a wall and centres the box between them: a top at -4 and a bottom at
    // -8 would give a centre at -6 and a height of 4. Top must be the larger value, or the height
    // turns negative. The box spans x from -100 to 100, and the body is static.
    auto wall = [&](const char* name, float top, float bottom) {
        dr::GameObject* w = dr::GameObject::Create(name, &go->transform());
        if (floorLayer >= 0) w->layer = floorLayer;
        w->transform().localPosition(glm::vec3(0.f, (top + bottom) * 0.5f, 0.f));
        auto* body = w->AddComponent<dr::Rigidbody2D>();
        body->bodyType(dr::RigidbodyType2D::Static);
        auto* box = w->AddComponent<dr::BoxCollider2D>();
        box->size = {200.f, top - bottom};
    };
    // Each wall extends 4 units outward from the water, so the floor's top and the surface's
    // bottom are the faces the submarine meets.
    wall("SeaFloor", LevelGeometry::kStandardFloorTop, LevelGeometry::kStandardFloorTop - 4.f);
    wall("SeaSurface", LevelGeometry::kStandardSurfaceBottom + 4.f,
         LevelGeometry::kStandardSurfaceBottom);
}

// Resolves each stage's block names to templates, keeping the order of the file. A name may recur
// and is then added again, and one without a template is passed over: A, B, A with B unavailable
// becomes A, A.
std::vector<LevelBlocks> MakeStages(const LevelSet& set) {
    const std::map<std::string, dr::Template> templates = LevelBlockTemplate::MakeAll(set.blocks);
    std::vector<LevelBlocks> stages;
    for (const StageData& stage : set.stages) {
        LevelBlocks out;
        out.distanceReachLevel = stage.distanceReachLevel;
        out.levelSpeed = stage.levelSpeed;
        for (const std::string& name : stage.levels) {
            if (auto it = templates.find(name); it != templates.end())
                out.Levels.push_back(it->second);
        }
        // A stage left with no blocks is dropped, so each stage handed to the controller has at
        // least one block to place.
        if (out.Levels.empty()) {
            dr::Log::Warning(std::string(LevelLoader::kStagesFile) + ": stage from distance " +
                             std::to_string(stage.distanceReachLevel) +
                             " skipped: none of its blocks can be built");
            continue;
        }
        stages.push_back(std::move(out));
    }
    return stages;
}

void BuildSpawners(dr::Transform& parent) {
    // Template names already reported. One that several spawners lack is logged once, with the
    // first of those spawners.
    std::set<std::string> reported;
    for (const SpawnerData& data : LevelLoader::LoadSpawners()) {
        dr::GameObject* go = dr::GameObject::Create(data.name, &parent);
        go->transform().position(glm::vec3(data.position, 0.f));
        auto* spawn = go->AddComponent<RandomSpawn>();
        spawn->timeMin = data.timeMin;
        spawn->timeMax = data.timeMax;
        spawn->spawnZone = data.spawnZone;
        for (const std::string& item : data.items) {
            // Both checks are needed: the lookup may find nothing, and a template that is found
            // may still be empty.
            if (const dr::Template* t = TemplateLibrary::Find(item); t && *t) {
                spawn->Items.push_back(*t);
            } else if (reported.insert(item).second) {
                dr::Log::Error(std::string(LevelLoader::kSpawnersFile) + ": " + data.name +
                               ": missing template \"" + item + "\"");
            }
        }
        // A spawner with no usable item is switched off and does not run with an empty list.
        if (spawn->Items.empty()) go->SetActive(false);
    }
}

GameManager* BuildController(const GameLaunch& launch) {
    dr::GameObject* root = PersistentRoot("GameManager");
    auto* holder = root->AddComponent<CharacterHolder>();
    // The holder keeps the order of CombatTemplates::Submarines, leaving out names that have no
    // usable template.
    for (const char* name : CombatTemplates::Submarines) {
        if (const dr::Template* t = TemplateLibrary::Find(name); t && *t)
            holder->Characters.push_back(*t);
    }

    auto* gm = root->AddComponent<GameManager>();
    gm->LevelBlock = MakeStages(LevelLoader::LoadStages());
    gm->FloatingText = TextTemplates::FloatingTextTemplate();

    // Makes an empty object that only marks a place. The scene owns it through the root, and the
    // controller keeps just the transform.
    auto node = [&](const char* name, glm::vec3 at) {
        dr::GameObject* n = dr::GameObject::Create(name, &root->transform());
        n->transform().position(at);
        return &n->transform();
    };
    gm->levelPoolParent = node("LevelPool", glm::vec3(0.f));
    gm->submarineStartPosition =
        node("SubmarineStartPosition", glm::vec3(GameScene::kSubmarineX, GameScene::kStartY, 0.f));
    gm->submarineTitlePosition =
        node("SubmarineTitlePosition", glm::vec3(GameScene::kTitleX, GameScene::kTitleY, 0.f));

    // The scene's submarine; the controller replaces it with the selected model on its first frame.
    if (!holder->Characters.empty()) {
        // glm::quat takes w first, so these values mean no rotation. Being a child of the
        // persistent root, the submarine survives scene loads as well.
        dr::Instantiate(holder->Characters.front(), glm::vec3(GameScene::kSubmarineX, 0.f, 0.f),
                        glm::quat(1.f, 0.f, 0.f, 0.f), &root->transform());
    } else {
        dr::Log::Error("game scene: no submarine template");
    }

    BuildSpawners(root->transform());
    if (launch.autoplay) root->AddComponent<Autopilot>();
    return gm;
}

// Nothing to build: the scene only has to exist so that a restart can load it, while the
// persistent roots carry the game across.
void BuildClear() {}

}  // namespace

namespace GameScene {

void Register(const GameLaunch& launch) {
    // The options are replaced on every call, while the checks below keep each scene from being
    // registered twice.
    Launch() = launch;
    if (!dr::SceneManager::Has(kName)) dr::SceneManager::Register(kName, [] { Build(Launch()); });
    if (!dr::SceneManager::Has(GameManager::kClearScene))
        dr::SceneManager::Register(GameManager::kClearScene, BuildClear);
}

void Build(const GameLaunch& launch) {
    // Everything the scene builds persists, so loading it again while the game lives would
    // only make a second game beside the first.
    if (dr::FindObjectOfType<GameManager>(true)) return;
    // Layers are defined before any object is built, because BuildBounds looks one up by name.
    CombatLayers::Define();
    // The managers' scene data and then the controller come first, so that the controller boots
    // the managers before anything else wakes.
    BuildManagers();
    GameManager* gm = BuildController(launch);
    gm->bgVideoPlayer = BuildBackground();
    BuildCamera();
    BuildBounds();
    BuildStartSeabed();

    dr::GameObject* ui = PersistentRoot("UI");
    BuildUserInterface(*ui);
    // The interface has to be built before this search. If it holds no UITitle, titleUI is left as
    // it was and skipTitle has no effect.
    if (UITitle* title = ui->GetComponentInChildren<UITitle>(true)) {
        gm->titleUI = title;
        if (launch.skipTitle) title->gameObject().AddComponent<TitleSkip>();
    }
}

}  // namespace GameScene
