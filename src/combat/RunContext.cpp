#include "combat/RunContext.hpp"

namespace {

class NoRun final : public RunContext {
  public:
    bool Playing() const override { return false; }
    float Speed() const override { return 0.f; }
    int Score() const override { return 0; }
    void Score(int) override {}
    ::Player* Player() const override { return nullptr; }
    dr::GameObject* RocketHolder() const override { return nullptr; }
    dr::GameObject* BulletHolder() const override { return nullptr; }
    void GameOver() override {}
    void ShowFloatingText(const std::string&, glm::vec2, glm::vec4) override {}
};

}  // namespace

RunContext& RunContext::instance() {
    if (s_provider) return s_provider();
    static NoRun none;
    return none;
}
