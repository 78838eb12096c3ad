#pragma once
// What the combat objects ask of the run in progress: whether it is on, its scroll speed and
// score, the submarine, where spent shots wait, and its end. The game controller above answers,
// so combat does not depend on it.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace dr {
class GameObject;
}
class Player;

class RunContext {
  public:
    using Provider = RunContext& (*)();
    // The game names its controller once; without one a stand-in answers that nothing runs.
    static void Provide(Provider provider) { s_provider = provider; }
    // The run in progress, made on first use as the game controller always was.
    static RunContext& instance();

    virtual bool Playing() const = 0;
    virtual float Speed() const = 0;
    virtual int Score() const = 0;
    virtual void Score(int value) = 0;
    virtual ::Player* Player() const = 0;
    virtual dr::GameObject* RocketHolder() const = 0;
    virtual dr::GameObject* BulletHolder() const = 0;
    virtual void GameOver() = 0;
    virtual void ShowFloatingText(const std::string& text, glm::vec2 position, glm::vec4 color) = 0;

  protected:
    ~RunContext() = default;

  private:
    static inline Provider s_provider = nullptr;
};
