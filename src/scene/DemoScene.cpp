#include "scene/GameSetup.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.hpp"
#include "platform/services/Random.hpp"

namespace {

// A drifting object that keeps the frame loop, routines and deferred destruction busy until the
// game scene takes over from it.
class Drifter : public dr::Behaviour {
  public:
    void Start() override {
        velocity_ = {dr::Random::Range(-1.f, 1.f), dr::Random::Range(-1.f, 1.f), 0.f};
        StartCoroutine(CoTurn());
    }
    void Update() override { transform().Translate(velocity_ * dr::Time::deltaTime()); }

  private:
    dr::Routine CoTurn() {
        for (;;) {
            co_await dr::WaitForSeconds{1.f};
            velocity_ = -velocity_;
        }
    }
    glm::vec3 velocity_{0.f};
};

void BuildDemo() {
    dr::Template drifter{"Drifter", [](dr::GameObject& root) { root.AddComponent<Drifter>(); }};
    for (int i = 0; i < 20; ++i) {
        dr::Instantiate(drifter,
                        glm::vec3(dr::Random::Range(-8.f, 8.f), dr::Random::Range(-4.f, 4.f), 0.f),
                        glm::quat(1, 0, 0, 0));
    }
}

}  // namespace

std::string SetupGame(const GameLaunch&) {
    dr::SceneManager::Register("Demo", BuildDemo);
    return "Demo";
}
