#pragma once
// The submarine's energy shield: destroys every enemy that touches it while it is up.
#include "platform/core/Engine.hpp"
#include "platform/render/SpriteAnimator.hpp"

namespace dr {
class Collider2D;
}

class Shield : public dr::Behaviour {
  public:
    // The trigger and the clip its closing animation plays.
    static constexpr const char* CloseTrigger = "Close";
    // Hit effects come from this pool, so a busy run makes none mid-flight.
    static constexpr const char* FXPoolId = "shield_fx";
    static constexpr int FXPoolSize = 8;

    dr::Template colliderFX;
    dr::Ref<dr::SpriteAnimator> anim;

    void Close();
    void ClosebyAnimator();

    void Start() override;
    void OnTriggerEnter2D(dr::Collider2D& other) override;

  private:
    void ShowHitFX(const glm::vec3& at);
};
