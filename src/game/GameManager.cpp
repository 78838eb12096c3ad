/*
 * Drives the game from intro through menu, run and game over, and back to the menu by a restart.
 * Awake boots the managers and starts the pool coroutine, and Update leaves the intro only when
 * both the pools and the title have reported done. During a run the scroll speed, which each
 * placed level block sets from its stage, adds up to the distance, and the distance in turn picks
 * the stage of the next block. GameOver stores the figures and announces the result after a delay;
 * GameRestart loads an empty scene and rebuilds the world in its loaded callback.
 */
#include "game/GameManager.hpp"
#include "game/text/WorldToCanvas.hpp"

#include <glm/gtc/quaternion.hpp>

#include "ads/AdMobManager.hpp"
#include "audio/SoundManager.hpp"
#include "audio/VibrationManager.hpp"
#include "combat/HpBar.hpp"
#include "combat/Player.hpp"
#include "core/PoolObject.hpp"
#include "game/CharacterHolder.hpp"
#include "game/IntroSequence.hpp"
#include "game/LevelBlock.hpp"
#include "game/text/FloatingText.hpp"
#include "platform/ads/AdSdk.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "platform/tween/Tweens.hpp"
#include "profile/DataManager.hpp"
#include "profile/Projectile.hpp"
#include "tables/LocalManager.hpp"
#include "tables/TBManager.hpp"
#include "tables/TBSubmarine.hpp"

namespace {

// Combat asks the run and reaches the pools through interfaces below this folder; this names
// the controller behind them, made on first use as before.
[[maybe_unused]] const bool kProvided = [] {
    // Only the lambdas are registered during static initialisation; the controller itself is not
    // created until one of them is called.
    RunContext::Provide([]() -> RunContext& { return GameManager::instance(); });
    PoolManager::SetGameHome([](bool make) -> dr::Behaviour* {
        // With `make` false a caller can ask for the pools' home without bringing the controller
        // into existence.
        if (!make && !GameManager::HasInstance()) return nullptr;
        return &GameManager::instance();
    });
    return true;
}();

}  // namespace

::Player* GameManager::Player() const {
    return m_player.Get();
}
void GameManager::Player(::Player* value) {
    m_player = value;
}

PoolManager* GameManager::poolManager() const {
    // The handle is filled by CreatePool alone, so until that has run here the component is looked
    // up on each call.
    if (PoolManager* pools = m_poolManager.Get()) return pools;
    return GetComponent<PoolManager>();
}

void GameManager::Listen(dr::Object& owner, GameEventListener& listener) {
    // The listener is a plain pointer that cannot tell when its object dies, so the owner's handle
    // stands guard for it. A new call replaces the previous listener.
    s_listenerOwner = &owner;
    s_listener = &listener;
}

void GameManager::StopListening(const GameEventListener& listener) {
    // A listener that was already replaced must not remove its successor.
    if (s_listener != &listener) return;
    s_listenerOwner.Reset();
    s_listener = nullptr;
}

void GameManager::Announce(GameEvent event) {
    if (s_listener && s_listenerOwner) s_listener->OnGameEvent(event);
}

void GameManager::Awake() {
    m_state = GameState::Intro;
    m_player = dr::FindObjectOfType<::Player>();
    if (bgVideoPlayer) bgVideoPlayer->Play();

    LocalManager::instance().Init();
    TBManager::instance().Init();
    DataManager::instance().Init();
    SoundManager::instance().Init();

    // Without a title view there is no sequence to wait for.
    if (auto* intro = dynamic_cast<IntroSequence*>(titleUI.Get())) {
        // The intro may finish after this controller is gone, so the callback holds a handle and
        // checks it instead of capturing `this`.
        dr::Ref<GameManager> self(this);
        intro->PlayIntro([self] {
            if (GameManager* gm = self.Get()) gm->OnTitleComelete();
        });
    } else {
        OnTitleComelete();
    }

    SoundManager::instance().PlayBGM("bgm", true);
    VibrationManager::instance().Init();
    StartCoroutine(CreateLevelPool());
    AdMobManager::instance().Init();

    // Copied once, as Update and RestartLoaded need the point later; it stays at the origin when
    // no transform is set.
    if (submarineStartPosition) m_submarineStartPosition = submarineStartPosition->position();
}

void GameManager::Start() {
    CrateSubmarine();
}

void GameManager::OnDestroy() {
    // -1 means no restart is waiting for its scene.
    if (m_loadedListener >= 0) {
        dr::SceneManager::RemoveLoadedListener(m_loadedListener);
        m_loadedListener = -1;
    }
}

void GameManager::OnTitleComelete() {
    m_isIntroComplete = true;
}

void GameManager::Update() {
    switch (m_state) {
        case GameState::Intro:
            // The pools and the title may finish in either order. Returning here also leaves the
            // back key unanswered during the intro.
            if (!m_isPoolCreate || !m_isIntroComplete) return;
            Announce(GameEvent::Menu);
            if (::Player* p = m_player.Get()) {
                dr::DOMove(p->transform(), m_submarineStartPosition, 1.f);
            }
            // Set after the announcement, so a listener handling Menu still reads Intro from
            // State().
            m_state = GameState::Menu;
            HandleEscape(EscapeTarget::Settings);
            break;
        case GameState::Playing:
            // Speed times frame time: at speed 5 a frame of 0.02 s adds 0.1. Paused frames add
            // nothing.
            distance += m_speed * dr::Time::deltaTime();
            HandleEscape(EscapeTarget::Pause);
            break;
        case GameState::Pause:
            HandleEscape(EscapeTarget::Pause);
            break;
        case GameState::Menu:
        case GameState::GameOver:
            HandleEscape(EscapeTarget::Settings);
            break;
    }
}

void GameManager::HandleEscape(EscapeTarget target) {
    // The back key under an advert or the consent dialog is theirs.
    if (!dr::Input::GetBackKeyDown() || dr::AdSdk::PlayerInputBlocked()) return;
    Announce(target == EscapeTarget::Pause ? GameEvent::BackInRun : GameEvent::BackElsewhere);
}

void GameManager::CrateSubmarine() {
    m_speed = kStartSpeed;
    // Must come before the position is read, since it may replace m_player. If the swap fails, the
    // old submarine is still there and is used below.
    SetNewSubmarine();
    ::Player* p = m_player.Get();
    if (!p) return;
    submarineOriginalPosition = p->transform().position();
    if (p->hpBar) p->hpBar->gameObject().SetActive(false);
}

void GameManager::SetNewSubmarine() {
    const CharacterHolder* holder = CharacterHolder::Instance.Get();
    const dr::Template* tmpl = holder ? holder->GetPickedCharacter() : nullptr;
    ::Player* old = m_player.Get();
    if (!old || !tmpl) return;

    const glm::vec3 p = old->transform().position();
    dr::GameObject* go = dr::Instantiate(*tmpl, glm::vec3(p.x, 0.f, 0.f), glm::quat(1, 0, 0, 0));
    ::Player* sub = go ? go->GetComponent<::Player>() : nullptr;
    if (!sub) {
        // Keep the old submarine rather than end up with none.
        dr::Log::Error("submarine template has no Player: " + tmpl->name);
        if (go) dr::Destroy(go);
        return;
    }
    // The old submarine goes only now that its replacement is known to have a Player.
    dr::Destroy(&old->gameObject());
    m_player = sub;
    if (const Submarine* selected =
            DataManager::instance().user().submarineGroup.GetSelectSubmarine()) {
        if (const TBSubmarine* row = selected->GetTable()) sub->Init(*row);
    }
    go->transform().SetParent(&transform(), true);
    // The copy was made at height 0; this puts it exactly where the old one stood.
    go->transform().position(p);
}

void GameManager::Play() {
    distance = 0.f;
    m_state = GameState::Playing;
    if (::Player* p = m_player.Get()) p->Play(submarineOriginalPosition.x);
    Announce(GameEvent::Playing);
}

void GameManager::GameOver() {
    // All changes to the user come before SaveData, so that the saved profile includes this run.
    User& user = DataManager::instance().user();
    user.missionGroup.Distance(distance);
    user.stagePlay.SetScore(distance);
    user.UseProjectile(Projectile::AutoFireId);
    DataManager::instance().SaveData();
    m_state = GameState::GameOver;
    m_speed = 0.f;
    ++m_runsFinished;
    if (::Player* p = m_player.Get()) p->Die();
    StartCoroutine(CoGameOver());
}

dr::Routine GameManager::CoGameOver() {
    // The result waits two seconds after the submarine's death, while the state is already
    // GameOver.
    co_await dr::WaitForSeconds{2.f};
    Announce(GameEvent::Result);
}

void GameManager::GameRestart() {
    // A second request while the first load is under way would run the restart steps twice.
    if (m_loadedListener >= 0) return;
    dr::Ref<GameManager> self(this);
    // Registered before the load is requested, so its completion cannot be missed. The stored id
    // doubles as the mark of a restart under way.
    m_loadedListener = dr::SceneManager::AddLoadedListener([self](const std::string& scene) {
        if (GameManager* gm = self.Get()) gm->RestartLoaded(scene);
    });
    dr::SceneManager::LoadSceneAsync(kClearScene);
}

void GameManager::RestartLoaded(const std::string&) {
    // Removed first, so the steps run once per request and a later restart is accepted again.
    dr::SceneManager::RemoveLoadedListener(m_loadedListener);
    m_loadedListener = -1;
    if (PoolManager* pools = poolManager()) pools->DespawnAll();
    CrateSubmarine();
    if (dr::Transform* parent = levelPoolParent.Get()) {
        // Copy first: returning a block may reorder the parent's children.
        std::vector<dr::Ref<PoolObject>> live;
        for (dr::Transform* child : parent->children()) {
            // Inactive blocks are already back in their pool.
            if (!child->gameObject().activeSelf()) continue;
            if (auto* marker = child->gameObject().GetComponent<PoolObject>())
                live.emplace_back(marker);
        }
        for (auto& marker : live) {
            // The handle is checked again because an earlier return in this loop could have
            // destroyed the object.
            if (PoolObject* m = marker.Get()) m->Despawn();
        }
    }
    SpawnLevelBlock();
    Announce(GameEvent::Restarted);
    if (::Player* p = m_player.Get()) p->transform().position(m_submarineStartPosition);
    Announce(GameEvent::RestartShown);
    // Goes straight to Menu, as the pools and the intro are not repeated. Listeners of both
    // restart events run before this change.
    m_state = GameState::Menu;
    // SpawnLevelBlock above set the stage's speed; this replaces it with the start speed until
    // another block is placed.
    m_speed = kStartSpeed;
}

void GameManager::CreatePool(std::string_view id, const dr::Template& tmpl, int count,
                             dr::Transform* parent) {
    m_poolManager = PoolManager::CreatePool(*this, id, tmpl, count, parent);
}

dr::Routine GameManager::CreateLevelPool() {
    for (const LevelBlocks& stage : LevelBlock) {
        for (const dr::Template& tmpl : stage.Levels) {
            if (!tmpl) {
                dr::Log::Error("level pool: stage lists an empty block template");
                // Ending here leaves m_isPoolCreate false, so Update keeps waiting in the intro.
                co_return;
            }
            CreatePool(tmpl.name, tmpl, 2, levelPoolParent.Get());
            // Pausing between pools spreads the cost of making the blocks over several frames.
            co_await dr::Delay(1);
        }
    }
    // The first block is placed before the flag is set, so the menu never opens ahead of it.
    SpawnLevelBlock();
    co_await dr::Delay(1);
    m_isPoolCreate = true;
}

void GameManager::SpawnLevelBlock() {
    const LevelBlocks* stage = nullptr;
    // Searches from the back for the last stage already reached, so LevelBlock must be sorted by
    // rising distance. With thresholds 0, 100 and 300 and a distance of 150, 300 is passed over
    // and 100 is taken. Below the lowest threshold nothing is spawned.
    for (auto it = LevelBlock.rbegin(); it != LevelBlock.rend(); ++it) {
        if (static_cast<float>(it->distanceReachLevel) <= distance) {
            stage = &*it;
            break;
        }
    }
    PoolManager* pools = poolManager();
    if (!stage || stage->Levels.empty() || !pools) return;
    const int index = dr::Random::Range(0, static_cast<int>(stage->Levels.size()));
    dr::GameObject* block = pools->Spawn(stage->Levels[static_cast<std::size_t>(index)].name);
    if (!block) return;
    // A block is 20 wide and asks for its successor on crossing x = 0, so 20 places the new one a
    // full width behind it.
    block->transform().position(glm::vec3(20.f, 0.f, 0.f));
    if (Level* level = block->GetComponent<Level>()) level->Show();
    m_speed = stage->levelSpeed;
}

void GameManager::ShowFloatingText(const std::string& text, glm::vec2 position, glm::vec4 color) {
    if (!FloatingText) return;
    dr::Transform* parent = s_listener && s_listenerOwner ? s_listener->TextRoot() : nullptr;
    // A number pops up with every shark: copies come from a pool under the view stack, so a
    // busy run makes none mid-flight. A copy goes back to it when its motion ends.
    constexpr std::string_view kPoolId = "FloatingText";
    dr::GameObject* go = nullptr;
    if (parent) {
        CreatePool(kPoolId, FloatingText, 8, parent);
        PoolManager* pools = poolManager();
        go = pools ? pools->Spawn(kPoolId) : nullptr;
    }
    // Reached without a canvas or when the pool yields nothing; this copy does not come from the
    // pool.
    if (!go) go = dr::Instantiate(FloatingText, parent, false);
    if (!go) return;
    // The text lives on the canvas: over the world point as the camera shows it.
    if (!WorldToCanvas::Place(*go, glm::vec3(position.x, position.y, 0.f)))
        go->transform().position(glm::vec3(position.x, position.y, 0.f));
    if (auto* ft = go->GetComponent<::FloatingText>())
        ft->SetText(text, dr::Color{color.r, color.g, color.b, color.a});
}
