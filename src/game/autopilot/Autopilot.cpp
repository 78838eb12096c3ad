#include "game/autopilot/Autopilot.hpp"

#include <algorithm>
#include <cmath>

#include "combat/Coin.hpp"
#include "combat/Enemy.hpp"
#include "combat/Player.hpp"
#include "combat/PowerUp.hpp"
#include "combat/Shark.hpp"
#include "core/PoolContainer.hpp"
#include "game/GameManager.hpp"
#include "game/LevelBlock.hpp"
#include "game/autopilot/FrontScreen.hpp"
#include "platform/ads/AdSdk.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/UI.hpp"
#include "profile/DataManager.hpp"
#include "profile/GlobalValue.hpp"
#include "profile/User.hpp"
#include "scene/levels/LevelGeometry.hpp"
#include "tables/TBManager.hpp"
#include "ui/screens/RevealInScroll.hpp"

namespace {

// Candidate heights between the floor and the surface, with room for the hull.
constexpr float kLowest = LevelGeometry::kStandardFloorTop + 0.7f;
constexpr float kHighest = LevelGeometry::kStandardSurfaceBottom - 0.7f;
constexpr float kStep = 0.25f;
constexpr float kClearance = 0.3f;  // hull half height and a margin

// The shop's buy buttons, by the id of what they sell.
constexpr const char* kBuySubmarine[] = {"BuySubmarine1", "BuySubmarine2", "BuySubmarine3"};
constexpr const char* kBuyProjectile[] = {"BuyProjectile1", "BuyProjectile2", "BuyProjectile3"};
constexpr const char* kReward[] = {"RewardButton0", "RewardButton1", "RewardButton2"};

// The first shop button whose purchase the coins cover, or nullptr.
const char* AffordableBuy() {
    if (!DataManager::HasInstance()) return nullptr;
    const User& user = DataManager::instance().user();
    const TBManager& tables = TBManager::instance();
    for (int id = 1; id <= 3; ++id) {
        const TBSubmarine* row = tables.GetSubmarine(id);
        if (row && !user.submarineGroup.IsExist(id) && user.coin >= row->price)
            return kBuySubmarine[id - 1];
    }
    for (int id = 1; id <= 3; ++id) {
        const TBProjectile* row = tables.GetProjectile(id);
        if (row && user.coin >= row->price && user.GetProjectileAmount(id) < row->maxAmount)
            return kBuyProjectile[id - 1];
    }
    return nullptr;
}

// Where a hazard hurts: the centre and half height of its collider (a chained mine's object
// stands on its anchor, far below the mine).
struct Shape {
    glm::vec2 centre;
    float halfHeight;
};
Shape ShapeOf(const dr::Component& c) {
    if (auto* col = c.GetComponent<dr::Collider2D>()) {
        const dr::Bounds b = col->bounds();
        return {{b.center.x, b.center.y}, b.extents().y};
    }
    const glm::vec3 p = c.transform().position();
    return {{p.x, p.y}, 0.45f};
}

// Penalty of passing at height y by a hazard, dx ahead of the nose.
float HazardCost(float y, const Shape& h, float dx, float reach) {
    const float keep = h.halfHeight + kClearance;
    const float dy = std::fabs(y - h.centre.y);
    if (dy >= keep + 0.6f) return 0.f;
    const float nearness = 1.f - std::clamp(dx / reach, 0.f, 1.f);
    const float overlap = (keep + 0.6f - dy) / (keep + 0.6f);
    return (dy < keep ? 40.f : 8.f) * overlap * (0.35f + nearness);
}

}  // namespace

void Autopilot::Update() {
    GameManager& gm = GameManager::instance();
    const int state = static_cast<int>(gm.State());
    if (state != m_lastState) {
        m_lastState = state;
        m_stateTime = 0.f;
        if (gm.State() == GameState::GameOver) {
            ++m_results;
            m_shopped = false;
            m_rewardTaps = 0;
        }
    }
    m_stateTime += dr::Time::deltaTime();
    m_sinceTap += dr::Time::deltaTime();
    // In a window adverts wait for a player: close one as a player would, once its close
    // button is up (headless they close themselves).
    if (dr::AdSdk::Settings().interaction == dr::AdInteraction::Interactive) {
        if (dr::AdSdk::AdvertShown() && dr::AdSdk::CloseAvailable()) dr::AdSdk::CloseAdvert();
        // The consent question is answered after a moment's reading.
        if (dr::AdSdk::ConsentDialogShown() && m_sinceTap >= menuDelay) {
            dr::AdSdk::ConsentAccept();
            m_sinceTap = 0.f;
        }
    }
    switch (gm.State()) {
        case GameState::Menu:
            m_runTime = 0.f;
            m_seenCount = 0;
            m_lapseIndex = 0;
            m_nextLapse = 0.f;
            if (m_stateTime >= menuDelay) PressStart(gm);
            break;
        case GameState::GameOver:
            PressRestart(gm);
            break;
        case GameState::Playing:
            if (Player* sub = gm.Player()) Fly(gm, *sub);
            break;
        default:
            break;
    }
}

bool Autopilot::TapIfThere(const char* name) {
    if (m_sinceTap < tapInterval) return false;
    dr::GameObject* control = dr::UI::FindByName(name);
    if (!control) return false;
    // A shop entry out of view is swiped in first, as a player would.
    screen_ui::RevealInScroll(*control);
    if (!dr::UI::Tap(name)) return false;
    m_sinceTap = 0.f;
    return true;
}

void Autopilot::PressStart(GameManager& gm) {
    const FrontScreen front = CurrentFrontScreen();
    if (front == FrontScreen::Start) {
        TapIfThere("StartButton");
        return;
    }
    // Settings opened by someone else's back key are closed again.
    if (front == FrontScreen::Other && TapIfThere("SettingsCloseButton")) return;
    if (TapIfThere("TitleSkip")) return;
    // Without any screen to press, start the run directly.
    if (front == FrontScreen::None && m_stateTime >= menuDelay + 1.f) gm.Play();
}

void Autopilot::Shop() {
    // A bounded number of purchases, in case one cannot be reached.
    const char* buy = m_shopTaps < kMaxShopTaps ? AffordableBuy() : nullptr;
    if (buy && TapIfThere(buy)) {
        ++m_shopTaps;
        return;
    }
    if (buy && m_sinceTap >= tapInterval) ++m_shopTaps;
    // Nothing more to buy: leave through the top bar.
    if (!buy) TapIfThere("BackButton");
}

void Autopilot::PressRestart(GameManager& gm) {
    if (m_stateTime < 2.f + resultDelay) return;
    const FrontScreen front = CurrentFrontScreen();
    if (front == FrontScreen::Shop) {
        Shop();
        return;
    }
    if (front == FrontScreen::ResultLeaving) return;
    if (front == FrontScreen::Other && TapIfThere("SettingsCloseButton")) return;
    if (front == FrontScreen::Result) {
        // Each reward once; the restart pays any the taps did not reach.
        for (const char* reward : kReward) {
            if (m_rewardTaps < kMaxRewardTaps && dr::UI::FindByName(reward)) {
                if (TapIfThere(reward)) ++m_rewardTaps;
                return;
            }
        }
        if (!m_shopped && shopEvery > 0 && m_results % shopEvery == 0) {
            if (TapIfThere("ResultShopButton")) {
                m_shopped = true;
                m_shopTaps = 0;
            }
            return;
        }
        TapIfThere("ResultRestartButton");
        return;
    }
    // No result screen to press: restart through the controller once the death has played.
    if (m_stateTime >= 2.f + resultDelay + 2.f) {
        gm.GameRestart();
        m_stateTime = -1000.f;  // once per game over
    }
}

Autopilot::PoolKind Autopilot::KindOf(PoolContainer& pool) {
    for (int i = 0; i < m_poolCount; ++i) {
        // A stale entry may hold the address of a pool made since: the handle tells them apart.
        if (m_pools[i].raw == &pool && m_pools[i].pool.Get() == &pool) return m_pools[i].kind;
    }
    PoolKind kind = PoolKind::Unknown;
    for (const auto& itemRef : pool.Stores()) {
        const PoolObject* item = itemRef.Get();
        if (!item) continue;
        const dr::GameObject& go = item->gameObject();
        kind = go.GetComponent<Level>()     ? PoolKind::Level
               : go.GetComponent<Shark>()   ? PoolKind::Shark
               : go.GetComponent<PowerUp>() ? PoolKind::PowerUp
                                            : PoolKind::Other;
        break;
    }
    if (kind == PoolKind::Unknown) return kind;  // empty yet: asked again next time
    // Pools of a scene that is gone leave stale entries: their places are taken first.
    int slot = 0;
    while (slot < m_poolCount && m_pools[slot].pool.Get())
        ++slot;
    if (slot == m_poolCount && m_poolCount < kKnownPools) ++m_poolCount;
    if (slot < m_poolCount) m_pools[slot] = {dr::Ref<PoolContainer>(&pool), &pool, kind};
    return kind;
}

void Autopilot::GatherLive(PoolManager& pools) {
    m_live.clear();
    for (const auto& poolRef : pools.poolContainers) {
        PoolContainer* pool = poolRef.Get();
        if (!pool) continue;
        const PoolKind kind = KindOf(*pool);
        if (kind == PoolKind::Other) continue;
        for (const auto& itemRef : pool->Stores()) {
            PoolObject* item = itemRef.Get();
            if (!item || !item->gameObject().activeInHierarchy()) continue;
            dr::GameObject& go = item->gameObject();
            if (Level* level = kind == PoolKind::Shark || kind == PoolKind::PowerUp
                                   ? nullptr
                                   : go.GetComponent<Level>()) {
                m_live.push_back({LiveKind::Level, level, &go});
            } else if (Shark* shark =
                           kind == PoolKind::PowerUp ? nullptr : go.GetComponent<Shark>()) {
                m_live.push_back({LiveKind::Shark, shark, &go});
            } else if (PowerUp* powerUp = go.GetComponent<PowerUp>()) {
                m_live.push_back({LiveKind::PowerUp, powerUp, &go});
            }
        }
    }
}

float Autopilot::ChooseHeight(GameManager& gm, glm::vec2 sub, bool& sharkInLine) {
    constexpr int kCount = static_cast<int>((kHighest - kLowest) / kStep) + 1;
    float cost[kCount] = {};
    sharkInLine = false;
    const float nose = sub.x + 0.8f;
    // The candidate heights within reach of y: everything further is left alone by both costs.
    auto heightsNear = [](float y, float reach, int& first, int& last) {
        first = std::max(0, static_cast<int>(std::floor((y - reach - kLowest) / kStep)) - 1);
        last = std::min(kCount - 1, static_cast<int>(std::ceil((y + reach - kLowest) / kStep)) + 1);
    };

    auto hazard = [&](const Shape& h, float reach) {
        const float dx = h.centre.x - nose;
        if (dx < -2.f || dx > reach) return;
        int first = 0, last = -1;
        heightsNear(h.centre.y, h.halfHeight + kClearance + 0.6f, first, last);
        for (int i = first; i <= last; ++i)
            cost[i] += HazardCost(kLowest + kStep * i, h, dx, reach);
    };
    auto reward = [&](glm::vec2 c, float weight) {
        const float dx = c.x - nose;
        if (dx < -0.5f || dx > lookAhead * 0.6f) return;
        int first = 0, last = -1;
        heightsNear(c.y, 0.6f, first, last);
        for (int i = first; i <= last; ++i) {
            const float dy = std::fabs(kLowest + kStep * i - c.y);
            if (dy < 0.6f) cost[i] -= weight * (1.f - dy / 0.6f);
        }
    };

    PoolManager* pools = gm.poolManager();
    if (pools) {
        const std::uint64_t version = dr::World::Get().StructureVersion();
        if (version != m_liveVersion || pools != m_livePools) {
            GatherLive(*pools);
            m_liveVersion = version;
            m_livePools = pools;
        }
        for (const LiveItem& item : m_live) {
            if (item.kind == LiveKind::Level) {
                const Level& level = *static_cast<const Level*>(item.component);
                for (const auto& e : level.Enemies()) {
                    Enemy* enemy = e.Get();
                    if (!enemy || !enemy->gameObject().activeInHierarchy() || enemy->m_isDead)
                        continue;
                    hazard(ShapeOf(*enemy), lookAhead);
                }
                for (const auto& c : level.Coins()) {
                    Coin* cn = c.Get();
                    if (!cn || !cn->gameObject().activeInHierarchy()) continue;
                    const glm::vec3 p = cn->transform().position();
                    reward({p.x, p.y}, 1.5f);
                }
            } else if (item.kind == LiveKind::Shark) {
                const Shark& shark = *static_cast<const Shark*>(item.component);
                if (shark.m_isDead) continue;
                const Shape s = ShapeOf(shark);
                // Sharks close in faster than the world scrolls: look further for them.
                hazard(s, lookAhead * 1.6f);
                if (s.centre.x > nose && s.centre.x - nose < 10.f &&
                    std::fabs(s.centre.y - sub.y) < s.halfHeight + 0.6f)
                    sharkInLine = true;
            } else {
                const glm::vec3 p = item.object->transform().position();
                reward({p.x, p.y}, 6.f);
            }
        }
    }

    // Stay near the current height and away from the edges unless there is a reason to move.
    int best = 0;
    float bestCost = 1e9f;
    for (int i = 0; i < kCount; ++i) {
        const float y = kLowest + kStep * i;
        const float c = cost[i] + 0.15f * std::fabs(y - sub.y) + 0.05f * std::fabs(y - 0.3f);
        if (c < bestCost) {
            bestCost = c;
            best = i;
        }
    }
    return kLowest + kStep * best;
}

void Autopilot::Fly(GameManager& gm, Player& sub) {
    if (sub.isDead) return;
    const glm::vec3 p = sub.transform().position();
    // Seconds between lapses, in a fixed cycle so that a seed replays the same runs.
    constexpr float kLapseGaps[] = {5.f, 8.f, 4.f, 9.f, 6.f, 3.f, 7.f};
    constexpr int kGapCount = static_cast<int>(sizeof kLapseGaps / sizeof kLapseGaps[0]);
    m_runTime += dr::Time::deltaTime();
    if (m_nextLapse <= 0.f) m_nextLapse = kLapseGaps[0];
    if (attentionLapses && m_runTime >= m_nextLapse) {
        // Looking away, the pilot lets go of the climb control and sinks.
        if (m_runTime < m_nextLapse + lapseSeconds) return;
        m_lapseIndex = (m_lapseIndex + 1) % kGapCount;
        m_nextLapse += lapseSeconds + kLapseGaps[m_lapseIndex];
    }

    bool sharkInLine = false;
    const float seenY = ChooseHeight(gm, {p.x, p.y}, sharkInLine);
    m_seen[m_seenNext] = {m_runTime, seenY};
    m_seenNext = (m_seenNext + 1) % kSeen;
    m_seenCount = std::min(m_seenCount + 1, kSeen);
    // Steer for the newest height that is at least the reaction time old.
    m_targetY = m_seen[(m_seenNext - m_seenCount + kSeen) % kSeen].targetY;
    for (int i = 1; i <= m_seenCount; ++i) {
        const Seen& seen = m_seen[(m_seenNext - i + kSeen) % kSeen];
        if (m_runTime - seen.time >= reactionSeconds) {
            m_targetY = seen.targetY;
            break;
        }
    }

    // Hold the climb while the predicted height is below the target.
    float vy = 0.f;
    if (dr::Rigidbody2D* body = sub.rig.Get()) vy = body->velocity().y;
    if (m_targetY - (p.y + vy * 0.3f) > 0.f) sub.MoveUp();

    if (sharkInLine) sub.FireBullet();
    m_sinceRocket += dr::Time::deltaTime();
    if (sharkInLine && m_sinceRocket >= rocketInterval && GlobalValue::Rocket() > 0) {
        m_sinceRocket = 0.f;
        sub.Fire();
    }
    if (sub.IsShieldReady()) sub.UseShield();
}
