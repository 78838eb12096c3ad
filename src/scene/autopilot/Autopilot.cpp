#include "scene/autopilot/Autopilot.hpp"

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
#include "platform/ads/AdSdk.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/UI.hpp"
#include "profile/DataManager.hpp"
#include "profile/GlobalValue.hpp"
#include "profile/User.hpp"
#include "scene/autopilot/FrontScreen.hpp"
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
Shape ShapeOf(const dr::Collider2D* collider, const dr::Transform& place) {
    if (collider) {
        const dr::Bounds b = collider->bounds();
        return {{b.center.x, b.center.y}, b.extents().y};
    }
    const glm::vec3 p = place.position();
    return {{p.x, p.y}, 0.45f};
}

// A hazard's share of the penalty that is the same at every height.
struct HazardTerms {
    float centreY;
    float keep;    // half height and clearance: passing within it is a hit
    float band;    // keep and a margin: beyond it the hazard costs nothing
    float weight;  // nearer hazards weigh more
};
HazardTerms TermsOf(const Shape& h, float dx, float reach) {
    const float keep = h.halfHeight + kClearance;
    const float nearness = 1.f - std::clamp(dx / reach, 0.f, 1.f);
    return {h.centre.y, keep, keep + 0.6f, 0.35f + nearness};
}

// Penalty of passing at height y by a hazard.
float HazardCost(float y, const HazardTerms& h) {
    const float dy = std::fabs(y - h.centreY);
    if (dy >= h.band) return 0.f;
    const float overlap = (h.band - dy) / h.band;
    return (dy < h.keep ? 40.f : 8.f) * overlap * h.weight;
}

constexpr int kCount = static_cast<int>((kHighest - kLowest) / kStep) + 1;

// The candidate heights and their pull away from the edges: the same for every frame.
struct Heights {
    float y[kCount];
    float edge[kCount];
};
const Heights kHeights = [] {
    Heights h{};
    for (int i = 0; i < kCount; ++i) {
        h.y[i] = kLowest + kStep * i;
        h.edge[i] = 0.05f * std::fabs(h.y[i] - 0.3f);
    }
    return h;
}();

// Where things lie along x, found without the exact (and dearer) readings: used only to pass over
// what is surely out of reach, so the figures may be loose but never wrong. Their margins are
// thousands of times the float rounding of either way of working a value out.
class RoughX {
  public:
    // A reach along x, widened by more than the rounding of the exact test against it.
    struct Reach {
        float lo, hi;
        Reach(float from, float to) {
            const float pad = 1e-4f * (std::fabs(from) + std::fabs(to) + 1.f);
            lo = from - pad;
            hi = to + pad;
        }
        // Whether every value within slack of x is out of reach.
        bool Misses(float x, float slack) const { return x + slack < lo || x - slack > hi; }
    };

    // The world x of a transform's origin, from its parent's matrix: its own matrix, which a
    // moving block leaves stale every frame, is not brought up to date for it.
    float Origin(const dr::Transform& t, float& slack) {
        const dr::Transform* parent = t.parent();
        if (!parent) {
            slack = 0.f;
            return t.localPosition().x;
        }
        if (parent != m_parent) Use(*parent);
        // One component at a time: no copy of the whole position is made.
        const float a = m_row[0] * t.localPosition().x, b = m_row[1] * t.localPosition().y,
                    c = m_row[2] * t.localPosition().z;
        slack = 1e-4f * (std::fabs(a) + std::fabs(b) + std::fabs(c) + m_shiftAbs);
        return a + b + c + m_row[3];
    }

    // Where a collider's box centre lies along x. The box is the one around the shape's world
    // points (the offset and each piece's points; a circle is centred on the offset), so the
    // centre is no further from the origin along x than the parent's x row times the object's
    // largest axis scale (its own rotation keeps lengths) times the farthest point. Without a
    // unit rotation nothing is claimed.
    bool Collider(dr::Collider2D& collider, bool circle, float& x, float& slack) {
        // The exact reading refreshes the shape first; doing the same keeps the pieces current
        // and leaves the collider as the exact reading would.
        collider.RefreshShape();
        const dr::Transform& t = collider.transform();
        const glm::quat q = t.localRotation();
        const float norm = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
        if (!(std::fabs(norm - 1.f) < 1e-3f)) return false;
        // An empty shape's box sits on the offset, so the offset always counts.
        const glm::vec2 offset = collider.offset;
        float farthest = std::fabs(offset.x) + std::fabs(offset.y);
        const int pieces = circle ? 0 : collider.PieceCount();
        for (int i = 0; i < pieces; ++i) {
            const dr::ShapePiece piece = collider.Piece(i);
            for (int k = 0; k < piece.count; ++k) {
                const glm::vec2 p = offset + piece.points[k];
                farthest = std::max(farthest, std::fabs(p.x) + std::fabs(p.y));
            }
        }
        x = Origin(t, slack);
        const float row = t.parent() ? m_rowAbs : 1.f;
        const glm::vec3 s = t.localScale();
        const float reach = row * std::max(std::fabs(s.x), std::fabs(s.y)) * farthest;
        if (!std::isfinite(reach)) return false;
        slack += reach * 1.01f + 1e-4f;
        return true;
    }

  private:
    // The x row of the last parent read: the things of one block mostly share it. Nothing
    // moves while the pilot looks, so it holds for the frame.
    const dr::Transform* m_parent = nullptr;
    float m_row[4] = {};
    float m_rowAbs = 0.f, m_shiftAbs = 0.f;
    void Use(const dr::Transform& parent) {
        const glm::mat4& m = parent.localToWorldMatrix();
        m_parent = &parent;
        m_row[0] = m[0].x;
        m_row[1] = m[1].x;
        m_row[2] = m[2].x;
        m_row[3] = m[3].x;
        m_rowAbs = std::fabs(m[0].x) + std::fabs(m[1].x) + std::fabs(m[2].x);
        m_shiftAbs = std::fabs(m[3].x);
    }
};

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

Autopilot::PoolKind Autopilot::KindOf(const PoolContainer& pool) {
    for (const auto& itemRef : pool.Stores()) {
        const PoolObject* item = itemRef.Get();
        if (!item) continue;
        const dr::GameObject& go = item->gameObject();
        return go.GetComponent<Level>()     ? PoolKind::Level
               : go.GetComponent<Shark>()   ? PoolKind::Shark
               : go.GetComponent<PowerUp>() ? PoolKind::PowerUp
                                            : PoolKind::Other;
    }
    return PoolKind::Unknown;
}

void Autopilot::GatherWatched(PoolManager& pools) {
    m_watched.clear();
    m_coinPlaces.clear();
    // Room for a busy screen from the first gathering, so a new peak of things in play does
    // not cost an allocation in the middle of a run.
    if (m_watched.capacity() < kWatchedRoom) {
        m_watched.reserve(kWatchedRoom);
        m_coinPlaces.reserve(kWatchedRoom);
    }
    const auto& containers = pools.poolContainers;
    for (const auto& ref : containers) {
        PoolContainer* pool = ref.Get();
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
                for (const auto& e : level->Enemies()) {
                    Enemy* enemy = e.Get();
                    if (!enemy || !enemy->gameObject().activeInHierarchy()) continue;
                    dr::Collider2D* collider = enemy->GetComponent<dr::Collider2D>();
                    m_watched.push_back({WatchKind::Mine, 0, 0, enemy, collider,
                                         &enemy->transform(),
                                         dynamic_cast<dr::CircleCollider2D*>(collider) != nullptr});
                }
                const auto first = static_cast<std::uint32_t>(m_coinPlaces.size());
                for (const auto& c : level->Coins()) {
                    Coin* cn = c.Get();
                    if (!cn || !cn->gameObject().activeInHierarchy()) continue;
                    m_coinPlaces.push_back(&cn->transform());
                }
                const auto count = static_cast<std::uint32_t>(m_coinPlaces.size()) - first;
                if (count > 0) m_watched.push_back({WatchKind::Coins, first, count});
            } else if (Shark* shark =
                           kind == PoolKind::PowerUp ? nullptr : go.GetComponent<Shark>()) {
                m_watched.push_back({WatchKind::Shark, 0, 0, shark,
                                     shark->GetComponent<dr::Collider2D>(), &go.transform()});
            } else if (go.GetComponent<PowerUp>()) {
                m_watched.push_back({WatchKind::PowerUp, 0, 0, nullptr, nullptr, &go.transform()});
            }
        }
    }
}

float Autopilot::ChooseHeight(GameManager& gm, glm::vec2 sub, bool& sharkInLine) {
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
        const HazardTerms terms = TermsOf(h, dx, reach);
        for (int i = first; i <= last; ++i)
            cost[i] += HazardCost(kHeights.y[i], terms);
    };
    const float coinReach = lookAhead * 0.6f;
    auto reward = [&](glm::vec2 c, float weight) {
        const float dx = c.x - nose;
        if (dx < -0.5f || dx > coinReach) return;
        int first = 0, last = -1;
        heightsNear(c.y, 0.6f, first, last);
        for (int i = first; i <= last; ++i) {
            const float dy = std::fabs(kHeights.y[i] - c.y);
            if (dy < 0.6f) cost[i] -= weight * (1.f - dy / 0.6f);
        }
    };

    PoolManager* pools = gm.poolManager();
    if (pools) {
        const std::uint64_t version = dr::World::Get().StructureVersion();
        if (version != m_watchedVersion || pools != m_watchedPools) {
            GatherWatched(*pools);
            m_watchedVersion = version;
            m_watchedPools = pools;
        }
        // What lies out of reach adds nothing: it is passed over on a rough reading.
        RoughX rough;
        const RoughX::Reach mineReach(nose - 2.f, nose + lookAhead);
        const RoughX::Reach coinReachX(nose - 0.5f, nose + coinReach);
        float x = 0.f, slack = 0.f;
        for (const Watched& w : m_watched) {
            switch (w.kind) {
                case WatchKind::Mine: {
                    if (w.enemy->m_isDead) break;
                    if (w.collider && rough.Collider(*w.collider, w.circle, x, slack) &&
                        mineReach.Misses(x, slack))
                        break;
                    hazard(ShapeOf(w.collider, *w.place), lookAhead);
                    break;
                }
                case WatchKind::Coins: {
                    const dr::Transform* const* places = m_coinPlaces.data() + w.first;
                    for (std::uint32_t k = 0; k < w.count; ++k) {
                        const dr::Transform& place = *places[k];
                        x = rough.Origin(place, slack);
                        if (coinReachX.Misses(x, slack)) continue;
                        const glm::vec3 p = place.position();
                        reward({p.x, p.y}, 1.5f);
                    }
                    break;
                }
                case WatchKind::Shark: {
                    if (w.enemy->m_isDead) break;
                    const Shape s = ShapeOf(w.collider, *w.place);
                    // Sharks close in faster than the world scrolls: look further for them.
                    hazard(s, lookAhead * 1.6f);
                    if (s.centre.x > nose && s.centre.x - nose < 10.f &&
                        std::fabs(s.centre.y - sub.y) < s.halfHeight + 0.6f)
                        sharkInLine = true;
                    break;
                }
                case WatchKind::PowerUp: {
                    const glm::vec3 p = w.place->position();
                    reward({p.x, p.y}, 6.f);
                    break;
                }
            }
        }
    }

    // Stay near the current height and away from the edges unless there is a reason to move.
    int best = 0;
    float bestCost = 1e9f;
    for (int i = 0; i < kCount; ++i) {
        const float c = cost[i] + 0.15f * std::fabs(kHeights.y[i] - sub.y) + kHeights.edge[i];
        if (c < bestCost) {
            bestCost = c;
            best = i;
        }
    }
    return kHeights.y[best];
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
    // The times only grow along the ring, so the heights old enough are the oldest ones and the
    // newest of them is found by halving (the oldest height when none is old enough yet).
    auto seenAt = [&](int back) -> const Seen& {
        return m_seen[(m_seenNext - back + kSeen) % kSeen];
    };
    int lo = 1, hi = m_seenCount;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (m_runTime - seenAt(mid).time >= reactionSeconds)
            hi = mid;
        else
            lo = mid + 1;
    }
    m_targetY = seenAt(lo).targetY;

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
