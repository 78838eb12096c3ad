#pragma once
// The spine of the game: boots the managers, holds the state machine, the scroll speed and the
// distance of the run, owns the player's submarine and every object pool, ends a run and
// restarts the world through the empty scene "Clear". It answers combat as its RunContext and
// announces its state changes to the views as GameEvents.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "combat/RunContext.hpp"
#include "core/PoolManager.hpp"
#include "core/SingletonComponent.hpp"
#include "game/GameEvents.hpp"
#include "game/GameState.hpp"
#include "game/LevelBlocks.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/BackgroundPlayer.hpp"

class Player;

class GameManager : public SingletonComponent<GameManager>, public RunContext {
  public:
    using SingletonComponent<GameManager>::instance;

    // The empty scene the restart loads, so that everything not persistent is unloaded.
    static constexpr const char* kClearScene = "Clear";
    static constexpr float kStartSpeed = 5.f;

    GameState State() const { return m_state; }
    void State(GameState value) { m_state = value; }

    std::vector<LevelBlocks> LevelBlock;
    dr::Template FloatingText;

    bool Playing() const override { return m_state == GameState::Playing; }
    float Speed() const override { return m_speed; }
    void Speed(float value) { m_speed = value; }
    int Score() const override { return m_score; }
    void Score(int value) override { m_score = value; }

    float distance = 0.f;

    dr::GameObject* RocketHolder() const override { return m_rocketHolder.Get(); }
    void RocketHolder(dr::GameObject* value) { m_rocketHolder = value; }
    dr::GameObject* BulletHolder() const override { return m_bulletHolder.Get(); }
    void BulletHolder(dr::GameObject* value) { m_bulletHolder = value; }

    ::Player* Player() const override;
    void Player(::Player* value);

    dr::Ref<dr::BackgroundPlayer> bgVideoPlayer;
    // The intro to wait for (an IntroSequence); none means no wait.
    dr::Ref<dr::Behaviour> titleUI;
    dr::Ref<dr::Transform> submarineTitlePosition;
    dr::Ref<dr::Transform> submarineStartPosition;
    dr::Ref<dr::Transform> levelPoolParent;
    glm::vec3 submarineOriginalPosition{0.f};

    // The pools on this object, also when combat made the first one.
    PoolManager* poolManager() const;
    int interstialCount() const { return m_interstialCount; }
    void interstialCount(int value) { m_interstialCount = value; }

    bool IsPoolCreate() const { return m_isPoolCreate; }
    bool IsIntroComplete() const { return m_isIntroComplete; }
    // Runs ended by GameOver since the program started (the report shows it).
    int RunsFinished() const { return m_runsFinished; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Play();
    void SetNewSubmarine();
    void SpawnLevelBlock();
    void GameOver() override;
    void GameRestart();
    void CreatePool(std::string_view id, const dr::Template& tmpl, int count,
                    dr::Transform* parent);
    void ShowFloatingText(const std::string& text, glm::vec2 position, glm::vec4 color) override;
    void OnTitleComelete();

    // The views' listener, one at a time; forgotten once `owner` is destroyed.
    static void Listen(dr::Object& owner, GameEventListener& listener);
    static void StopListening(const GameEventListener& listener);

    // Asynchronous: started when the component is created, done over the following frames.
    dr::Routine CreateLevelPool();

  private:
    enum class EscapeTarget { Pause, Settings };

    void CrateSubmarine();
    void RestartLoaded(const std::string& scene);
    void HandleEscape(EscapeTarget target);
    dr::Routine CoGameOver();
    static void Announce(GameEvent event);

    GameState m_state = GameState::Intro;
    float m_speed = 0.f;
    int m_score = 0;
    dr::Ref<dr::GameObject> m_rocketHolder;
    dr::Ref<dr::GameObject> m_bulletHolder;
    dr::Ref<::Player> m_player;
    glm::vec3 m_submarineStartPosition{0.f};
    dr::Ref<PoolManager> m_poolManager;
    int m_interstialCount = 0;
    bool m_isPoolCreate = false;
    bool m_isIntroComplete = false;
    int m_runsFinished = 0;
    int m_loadedListener = -1;
    static inline dr::Ref<dr::Object> s_listenerOwner;
    static inline GameEventListener* s_listener = nullptr;
};
