#pragma once
// A built-in pilot for headless runs and demos: presses the start button, flies the run like a
// decent player (dodges mines and sharks, takes coin trails and power-ups, shoots sharks, raises
// the shield as soon as it is full), collects the rewards on the result screen, every few
// results spends its coins in the shop, and presses restart. Menus are driven by tapping the
// named buttons, as a finger would. It only reads the world and the clock, so it draws no random
// numbers and a seed replays the same runs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.hpp"

class Enemy;
class Player;
class GameManager;
class PoolContainer;
class PoolManager;
namespace dr {
class Collider2D;
}

class Autopilot : public dr::Behaviour {
  public:
    // Seconds on the start and result screens before pressing on, as a player would.
    float menuDelay = 1.f;
    float resultDelay = 1.5f;
    // How far ahead the pilot looks, in world units.
    float lookAhead = 4.5f;
    float rocketInterval = 4.f;
    // Like a person, the pilot now and then looks away for a moment and lets go of the controls;
    // at higher speeds these lapses cost more, so it dies now and then.
    bool attentionLapses = true;
    float lapseSeconds = 2.5f;
    // Seconds between seeing something and steering for it.
    float reactionSeconds = 0.4f;
    // Every this many results the pilot goes shopping before it restarts (0: never).
    int shopEvery = 3;
    // Seconds between two taps on menu buttons.
    float tapInterval = 0.4f;

    void Update() override;

    // The height the pilot steers to, for tests; valid while a run goes on.
    float TargetY() const { return m_targetY; }

  private:
    void Fly(GameManager& gm, Player& sub);
    void PressStart(GameManager& gm);
    void PressRestart(GameManager& gm);
    void Shop();
    bool TapIfThere(const char* name);
    float ChooseHeight(GameManager& gm, glm::vec2 sub, bool& sharkInLine);

    // What a pool holds, as far as the pilot cares; read from its first object, since a pool
    // makes copies of one template (Unknown while it is empty).
    enum class PoolKind { Unknown, Level, Shark, PowerUp, Other };
    static PoolKind KindOf(const PoolContainer& pool);

    // Everything the pilot weighs, in the order its costs are added: for each live pooled object
    // in pool order, a block's live mines then its live coins, a shark, or a power-up. Found
    // again only when the scene's structure changed (an object made, switched on or off, given
    // or losing a component, destroyed), which is also all that can change which of them are
    // live, which collider a hazard has, or a block's lists; walking every idle copy of every
    // pool each frame cost more than all the steering (bench_busy_run: 4.9 % more instructions
    // a busy frame, 11.7 % more over the 10-minute run).
    enum class WatchKind : std::uint8_t { Mine, Coins, Shark, PowerUp };
    struct Watched {
        WatchKind kind;
        // Coins: a block's live coins, `count` places from `first` in m_coinPlaces.
        std::uint32_t first = 0, count = 0;
        const Enemy* enemy = nullptr;  // mines and sharks: whether it is dead is read each frame
        dr::Collider2D* collider = nullptr;  // mines and sharks: its first collider, or nullptr
        const dr::Transform* place = nullptr;
        bool circle = false;  // mines: the collider is a circle, whose box centres on its offset
    };
    // Both start with room for a busy screen and grow only to the most things ever live at once.
    static constexpr std::size_t kWatchedRoom = 512;
    std::vector<Watched> m_watched;
    std::vector<const dr::Transform*> m_coinPlaces;
    std::uint64_t m_watchedVersion = 0;  // 0: not gathered yet
    const PoolManager* m_watchedPools = nullptr;
    void GatherWatched(PoolManager& pools);

    float m_stateTime = 0.f;
    float m_sinceTap = 0.f;
    int m_results = 0;
    bool m_shopped = false;
    static constexpr int kMaxShopTaps = 40;
    int m_shopTaps = 0;
    static constexpr int kMaxRewardTaps = 3;
    int m_rewardTaps = 0;
    int m_lastState = -1;
    float m_targetY = 0.f;
    float m_sinceRocket = 0.f;
    float m_runTime = 0.f;
    float m_nextLapse = 0.f;
    int m_lapseIndex = 0;
    // The heights chosen over the last moments, for the reaction delay (a ring, no allocation).
    struct Seen {
        float time = 0.f;
        float targetY = 0.f;
    };
    static constexpr int kSeen = 64;
    Seen m_seen[kSeen] = {};
    int m_seenNext = 0;
    int m_seenCount = 0;
};
